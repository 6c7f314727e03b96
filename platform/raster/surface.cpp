// The memory surface: pixel storage, single-pixel and rectangle writes, the changed-area record
// and whole-pixel enlargement. Leans on nothing but the standard library; lines, bitmaps and text
// live in their own files and write rows directly, reporting what they touched.
#include "platform/raster/surface.h"

#include <algorithm>
#include <cassert>

namespace platform {

// A new surface has never been shown, so all of it counts as changed: the first presentation
// sends the whole picture.
Surface::Surface(int width, int height, Pixel fill)
    : width(width),
      height(height),
      pixels(static_cast<std::size_t>(width < 0 ? 0 : width) * (height < 0 ? 0 : height), fill),
      changed{0, 0, width, height} {
    assert(width >= 0 && height >= 0 && "a surface cannot have a negative size");
    if (changed.IsEmpty()) changed = {};
}

void Surface::Plot(int x, int y, Pixel pixel, const Rect& clip) {
    if (!Bounds().Contains(x, y) || !clip.Contains(x, y)) return;
    pixels[static_cast<std::size_t>(y) * width + x] = pixel;
    MarkChanged({x, y, x + 1, y + 1});
}

void Surface::FillRect(const Rect& rect, Pixel pixel, const Rect& clip) {
    const Rect area = rect.Intersect(clip).Intersect(Bounds());
    if (area.IsEmpty()) return;
    for (int y = area.top; y < area.bottom; ++y) {
        const auto row = Row(y);
        std::fill(row.begin() + area.left, row.begin() + area.right, pixel);
    }
    MarkChanged(area);
}

Rect Surface::TakeChanged() {
    const Rect taken = changed;
    changed = {};
    return taken;
}

Surface Surface::Scaled(int factor) const {
    assert(factor >= 1 && "a surface can only be enlarged by a whole factor of at least 1");
    Surface result(width * factor, height * factor);
    for (int y = 0; y < height; ++y) {
        const auto source = Row(y);
        auto target = result.Row(y * factor);
        for (int x = 0; x < width; ++x) {
            std::fill_n(target.begin() + static_cast<std::ptrdiff_t>(x) * factor, factor,
                        source[x]);
        }
        for (int copy = 1; copy < factor; ++copy) {
            const auto repeated = result.Row(y * factor + copy);
            std::copy(target.begin(), target.end(), repeated.begin());
        }
    }
    return result;
}

}  // namespace platform
