// Drawing a device-independent bitmap into a surface, with the two classic semantics: a copy at
// the picture's own size (SetDIBitsToDevice) and a stretch (StretchDIBits, COLORONCOLOR: nearest
// pixel, rows and columns dropped or repeated). Coordinates are surface pixels; knows nothing of
// contexts.
//
// Formats: 1, 4, 8, 24 bits (BI_RGB); 16 and 32 bits (BI_RGB 5-5-5 and 8-8-8, or BI_BITFIELDS);
// BI_RLE8 and BI_RLE4. Bottom-up (positive biHeight) and top-down (negative biHeight) pictures.
//
// Source coordinates name the picture as it is seen, with its rows counted from the bottom edge as
// the classic platform counts them: a source rectangle of height h at source y covers the picture
// rows h + y - 1 .. y above the bottom row, whatever order the scan lines are stored in. Picture
// pixels outside the picture are not drawn; the destination under them stays as it was.
//
// Bytes read: an uncompressed picture's bits are whole scan lines of ((width * bits + 31) / 32) * 4
// bytes, and only those of the rows drawn are read (biSizeImage is not consulted). A compressed
// picture's bits are biSizeImage bytes, decoded whole; pixels its encoding skips (deltas, early
// ends of line or of bitmap) are left as they were. Keeping those bytes inside the caller's memory
// is the caller's duty; nothing past them is read.
//
// Both return the number of scan lines drawn (counted in the source, whether or not the clip hides
// them), and 0 when the format is not supported or an argument is bad (a size not positive).
#pragma once

#include "platform/raster/surface.h"

namespace platform {

struct DibCopy {
    int destX = 0;
    int destY = 0;
    int width = 0;
    int height = 0;
    int sourceX = 0;
    int sourceY = 0;  // from the picture's bottom edge
    // The band of scan lines the bits hold, counted in storage order (from the bottom row of a
    // bottom-up picture, from the top row of a top-down one): bits start at scan line startScan.
    // A compressed picture always holds all of its scan lines; the band then limits what is drawn.
    int startScan = 0;
    int scanCount = 0;
};

struct DibStretch {
    int destX = 0;
    int destY = 0;
    int destWidth = 0;
    int destHeight = 0;
    int sourceX = 0;
    int sourceY = 0;  // from the picture's bottom edge
    int sourceWidth = 0;
    int sourceHeight = 0;
};

// Scan lines drawn: those of the band that lie in the source rectangle and in the picture.
int CopyDib(Surface& surface, const Rect& clip, const void* header, const void* bits,
            const DibCopy& copy);

// Destination column i takes source column sourceX + floor(i * sourceWidth / destWidth), and rows
// likewise from the top of the source rectangle, so an enlargement by a whole factor repeats every
// pixel exactly that often and a reduction keeps the first of every group. Mirroring (negative
// sizes) is not done. Scan lines drawn: those of the source rectangle inside the picture.
int StretchDib(Surface& surface, const Rect& clip, const void* header, const void* bits,
               const DibStretch& stretch);

}  // namespace platform
