// What the picture tests build their cases from: packed pictures and BMP files assembled field by
// field (tests/support/dib_bytes.h), temporary files that remove themselves, a small surface with
// a context on it, and the platform's live counts, so that a leaked block, palette or context
// fails a test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "classic/classic.h"
#include "platform/raster/surface.h"
#include "tests/support/dib_bytes.h"
#include "tests/support/scratch_directory.h"

class Dib;

namespace picture_test {

using testing_dib::BmpFile;
using testing_dib::Bytes;
using testing_dib::Concatenate;
using testing_dib::HeaderFields;
using testing_dib::InformationHeader;
using testing_dib::PackedPicture;

// Colour i: red 3i+1, green 5i+2, blue 7i+3 (mod 256), so neighbouring entries differ.
std::vector<RGBQUAD> DistinctColors(int count);
platform::Pixel PixelOf(const RGBQUAD& color);

class TemporaryFile {
public:
    // In a scratch directory of its own, which goes with it.
    explicit TemporaryFile(std::span<const BYTE> bytes);

    const char* Path() const { return path.c_str(); }

private:
    ScratchDirectory directory{"grelvian-picture"};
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

// Loads into dib the smallest picture with a palette: 1 x 1 pixel at one bit per pixel, with these
// two colours as its table behind an information header of headerSize bytes (40, or a longer
// header's). False when the load fails.
bool LoadTwoColourPicture(Dib& dib, std::span<const RGBQUAD, 2> colors, DWORD headerSize = 40);

// Entries of a palette object, for comparing with a colour table.
std::vector<PALETTEENTRY> PaletteEntries(HPALETTE palette);

}  // namespace picture_test
