// The Dib operations. Each one that locks the block unlocks it before it returns, on every path, so
// that between operations the memory manager is free to move the block.
//
// Before reading any field beyond the header, the colour table or the bits, MakePalette and Paint
// check the picture's layout against the block's size: the file is read whole without being
// examined, and a file that is not the bitmap it claims to be must leave the program without a
// background rather than reading outside the block. Such a picture makes no palette and draws
// nothing, and the context is left as it was.
#include "picture/dib.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

#include "picture/dib_layout.h"

namespace {

constexpr UINT FILE_HEADER_SIZE = sizeof(BITMAPFILEHEADER);
// The platform's reads take a 16-bit count, so the file comes in pieces no larger than this.
constexpr LONG READ_PIECE_SIZE = 32768;

}  // namespace

Dib::Dib() : blockHandle(), blockPointer(nullptr) {}

Dib::~Dib() { Free(); }

BOOL Dib::Lock() {
    if (!blockHandle) return 0;
    if (blockPointer) return 1;
    blockPointer = static_cast<BYTE*>(GlobalLock(blockHandle));
    return blockPointer ? 1 : 0;
}

BOOL Dib::Unlock() {
    if (!blockPointer) return 1;
    blockPointer = nullptr;
    return GlobalUnlock(blockHandle) == 0 ? 1 : 0;
}

BOOL Dib::Free() {
    if (!blockHandle) return 0;
    Unlock();
    GlobalFree(blockHandle);
    blockHandle = HGLOBAL();
    return 1;
}

BOOL Dib::Load(const char* path) {
    Free();
    const HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR) return 0;

    BITMAPFILEHEADER fileHeader;
    if (_lread(file, &fileHeader, FILE_HEADER_SIZE) != FILE_HEADER_SIZE) {
        _lclose(file);
        return 0;
    }
    const LONG fileSize = _llseek(file, 0, FILE_END);
    // Below the header's size only when the file shrank since the header was read.
    if (fileSize < static_cast<LONG>(FILE_HEADER_SIZE)) {
        _lclose(file);
        return 0;
    }
    const LONG packedSize = fileSize - static_cast<LONG>(FILE_HEADER_SIZE);

    blockHandle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(packedSize));
    if (!blockHandle) {
        _lclose(file);
        return 0;
    }
    if (!Lock()) {
        _lclose(file);
        return 0;
    }
    _llseek(file, FILE_HEADER_SIZE, FILE_BEGIN);

    LONG requested = 0;
    BYTE* destination = blockPointer;
    while (requested < packedSize) {
        const UINT piece = static_cast<UINT>(std::min(packedSize - requested, READ_PIECE_SIZE));
        // A piece that comes short (or the error value, which is no piece size) would leave a
        // zero-filled hole that looks like picture data; the picture is refused instead.
        if (_lread(file, destination, piece) != piece) {
            _lclose(file);
            Free();
            return 0;
        }
        destination += piece;
        requested += piece;
    }
    _lclose(file);
    Unlock();
    return 1;
}

INT Dib::ColorCount() {
    if (!blockPointer) return 0;
    const std::span<const BYTE> block(blockPointer, GlobalSize(blockHandle));
    const platform::Result<WORD> count = picture::CheckInformationHeader(block);
    return count ? static_cast<INT>(*count) : 0;
}

HPALETTE Dib::MakePalette() {
    if (!Lock()) return HPALETTE();
    const platform::Result<picture::DibLayout> layout =
        picture::CheckDibLayout(std::span<const BYTE>(blockPointer, GlobalSize(blockHandle)));
    if (!layout) {
        Unlock();
        return HPALETTE();
    }
    const WORD count = static_cast<WORD>(ColorCount());

    // The local heap counts in 16 bits; a colour table that large makes no palette.
    const DWORD paletteSize =
        offsetof(LOGPALETTE, palPalEntry) + std::max<DWORD>(count, 1) * sizeof(PALETTEENTRY);
    if (paletteSize > 0xFFFF) {
        Unlock();
        return HPALETTE();
    }
    auto* logPalette =
        static_cast<LOGPALETTE*>(LocalAlloc(LMEM_ZEROINIT, static_cast<UINT>(paletteSize)));
    if (!logPalette) {
        Unlock();
        return HPALETTE();
    }
    logPalette->palVersion = PALETTE_VERSION;
    logPalette->palNumEntries = count;
    // The entries run on past the one the structure declares.
    auto* entries = reinterpret_cast<PALETTEENTRY*>(reinterpret_cast<BYTE*>(logPalette) +
                                                    offsetof(LOGPALETTE, palPalEntry));
    const BYTE* colorTable = blockPointer + layout->colorTableOffset;
    for (WORD index = 0; index < count; ++index) {
        RGBQUAD quad;
        std::memcpy(&quad, colorTable + 4 * DWORD{index}, sizeof quad);
        entries[index] = PALETTEENTRY{quad.rgbRed, quad.rgbGreen, quad.rgbBlue, 0};
    }
    const HPALETTE palette = CreatePalette(logPalette);
    LocalFree(logPalette);
    Unlock();
    return palette;
}

INT Dib::Paint(HDC hdc, const RECT* destRect, const RECT* sourceRect, HPALETTE palette) {
    if (!Lock()) return 0;
    const platform::Result<picture::DibLayout> layout =
        picture::CheckDibLayout(std::span<const BYTE>(blockPointer, GlobalSize(blockHandle)));
    if (!layout) {
        Unlock();
        return 0;
    }
    const INT width = layout->width;
    const INT height = layout->height;

    RECT wholePicture;
    if (!sourceRect) {
        SetRect(&wholePicture, 0, 0, width, height);
        sourceRect = &wholePicture;
    }
    if (!destRect) destRect = sourceRect;

    HPALETTE replacedPalette = HPALETTE();
    if (palette) {
        replacedPalette = SelectPalette(hdc, palette, FALSE);
        RealizePalette(hdc);
    }
    SetStretchBltMode(hdc, COLORONCOLOR);

    const auto* info = reinterpret_cast<const BITMAPINFO*>(blockPointer);
    // The bits follow the colour table directly in the format as this program reads it; the file
    // header's bfOffBits is never consulted. Summed in 32 bits; the layout check has seen that the
    // bits there lie inside the block.
    const DWORD bitsOffset = layout->colorTableOffset + 4 * DWORD{static_cast<WORD>(ColorCount())};
    const BYTE* bits = blockPointer + bitsOffset;

    const INT destWidth = static_cast<INT>(destRect->right - destRect->left);
    const INT destHeight = static_cast<INT>(destRect->bottom - destRect->top);
    const INT sourceWidth = static_cast<INT>(sourceRect->right - sourceRect->left);
    const INT sourceHeight = static_cast<INT>(sourceRect->bottom - sourceRect->top);
    // Rectangles count rows from the top, the scan lines from the bottom.
    const INT sourceY = static_cast<INT>(height - sourceRect->bottom);

    int result;
    if (destWidth == sourceWidth && destHeight == sourceHeight) {
        result = SetDIBitsToDevice(hdc, destRect->left, destRect->top, destWidth, destHeight,
                                   sourceRect->left, sourceY, 0, static_cast<UINT>(height), bits,
                                   info, DIB_RGB_COLORS);
    } else {
        result = StretchDIBits(hdc, destRect->left, destRect->top, destWidth, destHeight,
                               sourceRect->left, sourceY, sourceWidth, sourceHeight, bits, info,
                               DIB_RGB_COLORS, SRCCOPY);
    }
    Unlock();
    if (palette && replacedPalette) SelectPalette(hdc, replacedPalette, FALSE);
    return static_cast<INT>(result);
}
