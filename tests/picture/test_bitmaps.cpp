// The picture tests' builders and fixtures. A temporary file lives in a scratch directory of its
// own.
#include "tests/picture/test_bitmaps.h"

#include <cstring>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "picture/dib.h"
#include "platform/gdi/context.h"
#include "platform/gdi/contexts.h"
#include "platform/gdi/objects.h"
#include "platform/kernel/memory_checks.h"

namespace picture_test {
// Supplies the tests with colours, picture files and a surface to paint on, and reads the
// platform's own tables to see what a call left behind. PaintTarget looks its context up anew for
// each query, so the answers reflect the latest call. LiveCounts::Now takes a snapshot, meant to
// be compared with one from before the code under test.
std::vector<RGBQUAD> DistinctColors(int count) {
    std::vector<RGBQUAD> colors;
    for (int index = 0; index < count; ++index)
        colors.push_back({static_cast<BYTE>(7 * index + 3), static_cast<BYTE>(5 * index + 2),
                          static_cast<BYTE>(3 * index + 1), 0});
    return colors;
}

platform::Pixel PixelOf(const RGBQUAD& color) {
    return platform::MakePixel(color.rgbRed, color.rgbGreen, color.rgbBlue);
}

// The path is built from directory, so directory has to stay declared before it.
TemporaryFile::TemporaryFile(std::span<const BYTE> bytes)
    : path((directory / "picture.bmp").string()) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // One check covers opening, writing and flushing, since a failed stream stays failed.
    if (!file.flush()) throw std::runtime_error("cannot write a temporary file");
}

bool LoadTwoColourPicture(Dib& dib, std::span<const RGBQUAD, 2> colors, DWORD headerSize) {
    HeaderFields fields;
    fields.size = headerSize;
    fields.bitCount = 1;
    // One padded scan line of zeros, so the single pixel has index 0. The file is gone when this
    // function returns.
    const BYTE bits[] = {0, 0, 0, 0};
    const TemporaryFile file(BmpFile(PackedPicture(fields, colors, bits), 0));
    return dib.Load(file.Path()) == 1;
}

PaintTarget::PaintTarget(int width, int height)
    : surface(width, height, SENTINEL),
      hdc(platform::OpenContext(surface, 0, 0, surface.Bounds())) {}

// Runs before the members are destroyed, so the context closes while its surface still exists.
PaintTarget::~PaintTarget() { platform::CloseContext(hdc); }

bool PaintTarget::Untouched() const {
    // Drawing in the SENTINEL colour itself would go unnoticed.
    for (platform::Pixel pixel : surface.Pixels())
        if (pixel != SENTINEL) return false;
    return true;
}

int PaintTarget::StretchMode() const { return platform::FindContext(hdc)->stretchMode; }

WORD PaintTarget::SelectedPalette() const { return platform::FindContext(hdc)->palette; }

LiveCounts LiveCounts::Now() {
    // The order must follow the fields of LiveCounts; all are int, so a swap would still compile.
    return {platform::LiveGlobalBlockCount(), platform::LiveLocalBlockCount(),
            platform::LiveObjectCount(), platform::LiveContextCount()};
}

std::ostream& operator<<(std::ostream& stream, const LiveCounts& counts) {
    return stream << "{global blocks " << counts.globalBlocks << ", local blocks "
                  << counts.localBlocks << ", objects " << counts.objects << ", contexts "
                  << counts.contexts << "}";
}

std::vector<PALETTEENTRY> PaletteEntries(HPALETTE palette) {
    std::vector<PALETTEENTRY> entries;
    // A handle that finds no palette object gives an empty list, the same as a palette without
    // entries.
    if (const auto* object = platform::Objects().FindAs<platform::PaletteObject>(palette.value))
        for (const platform::PaletteColor& color : object->entries)
            entries.push_back({color.red, color.green, color.blue, color.flags});
    return entries;
}

}  // namespace picture_test
