// What the font tests look at in a drawn surface: which pixels differ from the background, and
// where they lie.
#pragma once

#include <algorithm>

#include "platform/raster/surface.h"

namespace platform::testing {

constexpr Pixel WHITE = 0xFFFFFF;
constexpr Pixel BLACK = 0x000000;

// The pixels that differ from the background, and their bounding rectangle.
struct Ink {
    int count = 0;
    long darkness = 0;  // summed distance from white of the red channel: how heavy the text is
    Rect bounds;
};

inline Ink InkOf(const Surface& surface, Pixel background = WHITE) {
    Ink ink;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const Pixel pixel = surface.At(x, y);
            if (pixel == background) continue;
            ++ink.count;
            ink.darkness += 255 - PixelRed(pixel);
            ink.bounds = ink.bounds.Union({x, y, x + 1, y + 1});
        }
    }
    return ink;
}

inline bool SamePixels(const Surface& a, const Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    const auto first = a.Pixels();
    const auto second = b.Pixels();
    return std::equal(first.begin(), first.end(), second.begin());
}

}  // namespace platform::testing
