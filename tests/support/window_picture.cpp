// Counting and saving window pictures; see window_picture.h.
#include "tests/support/window_picture.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace testing_display {
namespace {

// The shift binds tighter than the mask: 0x00FF8000 gives red 255, green 128 and blue 0.
int Red(std::uint32_t rgb) { return static_cast<int>(rgb >> 16 & 0xFF); }
int Green(std::uint32_t rgb) { return static_cast<int>(rgb >> 8 & 0xFF); }
int Blue(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

}  // namespace

bool IsRed(std::uint32_t rgb) { return Red(rgb) > 200 && Green(rgb) < 80 && Blue(rgb) < 80; }
bool IsWhite(std::uint32_t rgb) { return rgb == 0xFFFFFF; }
bool IsDark(std::uint32_t rgb) { return Red(rgb) < 100 && Green(rgb) < 100 && Blue(rgb) < 100; }

int WindowPicture::Count(const Area& area, const ColourTest& test) const {
    int count = 0;
    // The area is clipped to the picture because At checks no bounds. An area that is empty or
    // wholly outside counts 0.
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, width); ++x)
            count += test(At(x, y)) ? 1 : 0;
    }
    return count;
}

int WindowPicture::CountOutside(const Area& area, const ColourTest& test) const {
    // Count clips the area, so only pixels that the first count included are taken off again.
    return Count({0, 0, width, height}, test) - Count(area, test);
}

Area WindowPicture::Bounds(const ColourTest& test) const {
    // Starts inside out, so the first match sets all four sides: in a 100 by 50 picture a match at
    // (10, 20) gives {10, 20, 11, 21}.
    Area bounds{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!test(At(x, y))) continue;
            bounds = {std::min(bounds.left, x), std::min(bounds.top, y),
                      std::max(bounds.right, x + 1), std::max(bounds.bottom, y + 1)};
        }
    }
    // Without a match left is still width and right still 0; the caller then gets an area of
    // zeros, not the inside-out one.
    return bounds.left < bounds.right ? bounds : Area{};
}

bool WindowPicture::SavePpm(const std::filesystem::path& path) const {
    std::string bytes = "P6\n" + std::to_string(width) + ' ' + std::to_string(height) + "\n255\n";
    for (const std::uint32_t rgb : pixels) {
        // P6 wants three bytes a pixel and no padding between rows, so the pixels can be written
        // straight through.
        bytes += static_cast<char>(Red(rgb));
        bytes += static_cast<char>(Green(rgb));
        bytes += static_cast<char>(Blue(rgb));
    }
    // A new file only: whatever already has the name, a link above all, stays as it is.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        // One write may take only part of the bytes, so the next goes on from there. An
        // interrupted call is repeated; any other failure leaves written short, which makes the
        // result false.
        const ssize_t count = write(file, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
    }
    // close stands first so that the file is closed even after a short write.
    return close(file) == 0 && written == bytes.size();
}

}  // namespace testing_display
