// What a window showed at one moment, read back from the X server: pixels as 0x00RRGGBB, top row
// first, in the window's own coordinates. Counted by area and colour, and saved as a PPM to look
// at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace testing_display {

// Window pixels; right and bottom are outside, as in the program's own rectangles.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

using ColourTest = std::function<bool(std::uint32_t rgb)>;

bool IsRed(std::uint32_t rgb);    // the chart's line: R > 200, G < 80, B < 80
bool IsWhite(std::uint32_t rgb);  // exactly 255, 255, 255
bool IsDark(std::uint32_t rgb);   // text and frames: each channel below 100

struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Pixels of the colour inside the area, or outside it when asked.
    int Count(const Area& area, const ColourTest& test) const;
    int CountOutside(const Area& area, const ColourTest& test) const;
    // The smallest area holding every pixel of the colour; empty when there is none.
    Area Bounds(const ColourTest& test) const;
    bool operator==(const WindowPicture&) const = default;
    // A binary PPM (P6) in a new file; false when it cannot be written or the name is taken.
    bool SavePpm(const std::filesystem::path& path) const;
};

}  // namespace testing_display
