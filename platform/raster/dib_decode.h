// Turning DIB pixel data into surface pixels: columns of one uncompressed scan line, and whole
// RLE8 / RLE4 pictures. The caller has checked the format (dib_format.h) and chooses what to read.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster/dib_format.h"
#include "platform/raster/surface.h"

namespace platform {

// Columns first .. first + count - 1 of an uncompressed scan line into out; reads only the bytes
// those columns occupy.
void DecodeColumns(const DibFormat& format, const std::uint8_t* scan, int first, int count,
                   Pixel* out);

// A decoded compressed picture, rows from the top. Pixels the encoding never wrote are marked
// unwritten: drawing leaves the destination under them as it was.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    std::vector<std::uint8_t> written;  // 1 where the encoding set the pixel

    std::size_t IndexOf(int row, int column) const {
        return static_cast<std::size_t>(row) * width + column;
    }
};

// Decodes an RLE8 or RLE4 picture from at most format.compressedSize bytes of data. Decoding ends
// at the end-of-bitmap escape, after the last scan line, or where the data ends, whichever comes
// first; a run or literal that would pass the end of the data is dropped. Runs past the right edge
// are cut off there.
DecodedPicture DecodeRle(const DibFormat& format, const std::uint8_t* data);

}  // namespace platform
