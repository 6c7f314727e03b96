// What the picture tests build their cases from: packed pictures and BMP files assembled field by
// field, temporary files that remove themselves, a small surface with a context on it, and the
// platform's live counts, so that a leaked block, palette or context fails a test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "classic/classic.h"
#include "platform/raster/surface.h"

namespace picture_test {

using Bytes = std::vector<BYTE>;

struct HeaderFields {
    DWORD size = 40;
    LONG width = 1;
    LONG height = 1;
    WORD planes = 1;
    WORD bitCount = 8;
    DWORD compression = BI_RGB;
    DWORD sizeImage = 0;
    DWORD colorsUsed = 0;
};

// The 40 header fields in file order; a larger size is padded with zeros to that size (at most
// 256 bytes), a smaller one cut to it.
Bytes InformationHeader(const HeaderFields& fields);
// header, colour table, bits, in that order: what Dib holds in its block.
Bytes PackedPicture(const HeaderFields& fields, std::span<const RGBQUAD> colors,
                    std::span<const BYTE> bits);
// The 14-byte file header in front of packed; bfOffBits as given, or 14 + header + table.
Bytes BmpFile(std::span<const BYTE> packed, DWORD bitsOffset);

Bytes Concatenate(std::initializer_list<std::span<const BYTE>> parts);

// Colour i: red 3i+1, green 5i+2, blue 7i+3 (mod 256), so neighbouring entries differ.
std::vector<RGBQUAD> DistinctColors(int count);
platform::Pixel PixelOf(const RGBQUAD& color);

class TemporaryFile {
public:
    explicit TemporaryFile(std::span<const BYTE> bytes);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const char* Path() const { return path.c_str(); }

private:
    std::string path;
};

// A surface filled with SENTINEL and a context on all of it.
class PaintTarget {
public:
    static constexpr platform::Pixel SENTINEL = 0x00123456;

    PaintTarget(int width, int height);
    ~PaintTarget();
    PaintTarget(const PaintTarget&) = delete;
    PaintTarget& operator=(const PaintTarget&) = delete;

    HDC Context() const { return hdc; }
    const platform::Surface& Surface() const { return surface; }
    bool Untouched() const;
    int StretchMode() const;
    WORD SelectedPalette() const;

private:
    platform::Surface surface;
    HDC hdc;
};

struct LiveCounts {
    int globalBlocks = 0;
    int localBlocks = 0;
    int objects = 0;
    int contexts = 0;

    static LiveCounts Now();
    friend bool operator==(const LiveCounts&, const LiveCounts&) = default;
};
std::ostream& operator<<(std::ostream& stream, const LiveCounts& counts);

// Entries of a palette object, for comparing with a colour table.
std::vector<PALETTEENTRY> PaletteEntries(HPALETTE palette);

}  // namespace picture_test
