// Device-independent bitmaps written byte by byte from the file format, for the tests of the
// rasteriser, the GDI and the picture code, so that no test shares the decoder's idea of the
// layout: the information header field by field, colour tables, packed pictures and BMP files.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "classic/gdi.h"

namespace testing_dib {

using Bytes = std::vector<BYTE>;

struct HeaderFields {
    DWORD size = 40;
    LONG width = 1;
    LONG height = 1;  // negative: top-down
    WORD planes = 1;
    WORD bitCount = 8;
    DWORD compression = BI_RGB;
    DWORD sizeImage = 0;
    DWORD colorsUsed = 0;
};

// The 40 header fields in file order, made exactly size bytes long: a larger size is padded with
// zeros (at most to 256 bytes), a smaller one cut.
Bytes InformationHeader(const HeaderFields& fields);
// Each colour as blue, green, red, reserved.
void AppendColors(Bytes& bytes, std::span<const RGBQUAD> colors);
// header, colour table, bits, in that order: what a packed picture holds.
Bytes PackedPicture(const HeaderFields& fields, std::span<const RGBQUAD> colors,
                    std::span<const BYTE> bits);
// The 14-byte file header in front of packed; bfOffBits as given.
Bytes BmpFile(std::span<const BYTE> packed, DWORD bitsOffset);
Bytes Concatenate(std::initializer_list<std::span<const BYTE>> parts);

}  // namespace testing_dib
