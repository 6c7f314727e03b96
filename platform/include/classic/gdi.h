// GDI services: device contexts, drawing objects, lines, text, device-independent bitmaps and
// palettes, drawn by our software rasteriser into 32-bit surfaces.
//
// Coordinates are logical units of the context; only MM_TEXT exists: one unit is one pixel, the
// origin is the upper-left corner of the context's area and y grows downward.
#pragma once

#include "classic/types.h"

// ---- Stock objects -------------------------------------------------------------------------
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_PALETTE = 15;

// 0 for an index that names no stock object.
HGDIOBJ GetStockObject(int index);

// ---- Pens, brushes, fonts --------------------------------------------------------------------
constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

// PS_SOLID of any width (0 draws one pixel wide) or PS_NULL; 0 for another style or a negative
// width. The high byte of a COLORREF is not interpreted: every surface is true colour.
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);

constexpr int LF_FACESIZE = 32;
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

struct LOGFONT {
    SHORT lfHeight;  // < 0: character height without internal leading; > 0: cell height
    SHORT lfWidth;
    SHORT lfEscapement;  // tenths of a degree, counter-clockwise
    SHORT lfOrientation;
    SHORT lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

HFONT CreateFontIndirect(const LOGFONT* font);

// Selects a pen, brush or font; returns the object of the same kind it replaces, 0 on failure
// (a palette is selected with SelectPalette alone).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Fails (FALSE) for a stock object, an object still selected into a context, or a bad handle.
BOOL DeleteObject(HGDIOBJ object);

// ---- Context attributes ----------------------------------------------------------------------
constexpr int MM_TEXT = 1;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

int SetMapMode(HDC hdc, int mode);
int SetBkMode(HDC hdc, int mode);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetTextJustification(HDC hdc, int breakExtra, int breakCount);

// ---- Lines and areas -------------------------------------------------------------------------
// MoveTo returns the previous position, x in the low word and y in the high word.
DWORD MoveTo(HDC hdc, int x, int y);
BOOL LineTo(HDC hdc, int x, int y);
// Fills the rectangle, right and bottom edges excluded, with the brush.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
// Outlines with the current pen and fills with the current brush, right and bottom excluded.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);

// ---- Text ------------------------------------------------------------------------------------
// Draws with the upper-left corner of the first character cell at (x, y), in the selected font
// and text colour; in OPAQUE mode the text's cell is first filled with the background colour.
// Each space is widened by the justification SetTextJustification set.
BOOL TextOut(HDC hdc, int x, int y, const char* text, int length);
// Width in the low word, height in the high word, of the selected font as if unturned; the width
// includes the justification that TextOut would add.
DWORD GetTextExtent(HDC hdc, const char* text, int length);

constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;

// length -1: the text ends at its terminating zero. Returns the height of the text drawn (lines
// times the cell height). Lines break at line feeds unless DT_SINGLELINE; DT_WORDBREAK also breaks
// between words at the rectangle's right edge (a word wider than the rectangle stands alone on its
// line). DT_VCENTER and DT_BOTTOM apply to a single line. Clipped to the rectangle unless
// DT_NOCLIP. The justification of SetTextJustification does not apply here.
int DrawText(HDC hdc, const char* text, int length, RECT* rect, UINT format);

// ---- Device-independent bitmaps --------------------------------------------------------------
// Structures whose layout the BMP file format fixes, byte for byte.
#pragma pack(push, 1)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(RGBQUAD) == 4);

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;

constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;

constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;

int SetStretchBltMode(HDC hdc, int mode);

// Both return the number of scan lines drawn, 0 on failure. They read exactly the bytes that the
// header describes; keeping those inside the caller's memory is the caller's duty. Uncompressed
// bits are whole scan lines (of a band from startScan, for SetDIBitsToDevice); compressed bits are
// biSizeImage bytes, which an RLE picture must state, and pixels its codes skip keep what the
// destination showed. Source y counts from the picture's bottom edge, for top-down pictures too.
// Only DIB_RGB_COLORS and, for StretchDIBits, SRCCOPY are drawn.
int SetDIBitsToDevice(HDC hdc, int destX, int destY, int width, int height, int sourceX,
                      int sourceY, UINT startScan, UINT scanCount, const void* bits,
                      const BITMAPINFO* info, UINT colorUse);
int StretchDIBits(HDC hdc, int destX, int destY, int destWidth, int destHeight, int sourceX,
                  int sourceY, int sourceWidth, int sourceHeight, const void* bits,
                  const BITMAPINFO* info, UINT colorUse, DWORD rop);

// ---- Palettes --------------------------------------------------------------------------------
struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

constexpr WORD PALETTE_VERSION = 0x300;

HPALETTE CreatePalette(const LOGPALETTE* palette);
// Returns the palette it replaces (the default palette the first time), 0 on failure.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
// Surfaces are true colour, so every entry of the selected palette maps exactly: returns their
// count.
UINT RealizePalette(HDC hdc);
