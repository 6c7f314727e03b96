// The picture tests' builders and fixtures. Temporary files go to the system's temporary
// directory under unique names.
#include "tests/picture/test_bitmaps.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "platform/gdi/context.h"
#include "platform/gdi/contexts.h"
#include "platform/gdi/objects.h"
#include "platform/kernel/memory_checks.h"

namespace picture_test {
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

TemporaryFile::TemporaryFile(std::span<const BYTE> bytes) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "grelvian-picture-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) throw std::runtime_error("cannot create a temporary file");
    path = pattern;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count <= 0) {
            ::close(descriptor);
            throw std::runtime_error("cannot write a temporary file");
        }
        written += static_cast<std::size_t>(count);
    }
    ::close(descriptor);
}

TemporaryFile::~TemporaryFile() { std::remove(path.c_str()); }

PaintTarget::PaintTarget(int width, int height)
    : surface(width, height, SENTINEL),
      hdc(platform::OpenContext(surface, 0, 0, surface.Bounds())) {}

PaintTarget::~PaintTarget() { platform::CloseContext(hdc); }

bool PaintTarget::Untouched() const {
    for (platform::Pixel pixel : surface.Pixels())
        if (pixel != SENTINEL) return false;
    return true;
}

int PaintTarget::StretchMode() const { return platform::FindContext(hdc)->stretchMode; }

WORD PaintTarget::SelectedPalette() const { return platform::FindContext(hdc)->palette; }

LiveCounts LiveCounts::Now() {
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
    if (const auto* object = platform::Objects().FindAs<platform::PaletteObject>(palette.value))
        for (const platform::PaletteColor& color : object->entries)
            entries.push_back({color.red, color.green, color.blue, color.flags});
    return entries;
}

}  // namespace picture_test
