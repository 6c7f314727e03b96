// Nearest-neighbour enlargement of a surface rectangle; see scaled_copy.h.
#include "platform/backend/sdl/scaled_copy.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace platform {

void CopyScaled(const Surface& source, const Rect& area, int factor, std::vector<Pixel>& out) {
    assert(factor >= 1 && "a scale factor is a whole number of at least 1");
    assert((area.IsEmpty() || area.Intersect(source.Bounds()) == area) &&
           "the area to copy lies inside the surface");
    const auto outWidth = static_cast<std::size_t>(area.Width()) * factor;
    // Sized before begin() is taken, since resizing can move the storage and invalidate iterators.
    // A 3 x 2 area at factor 2 needs 6 x 4 = 24 pixels; rows are packed without padding.
    out.resize(outWidth * area.Height() * factor);
    auto outRow = out.begin();
    for (int y = area.top; y < area.bottom; ++y) {
        const auto sourceRow = source.Row(y).subspan(area.left, area.Width());
        if (factor == 1) {
            outRow = std::copy(sourceRow.begin(), sourceRow.end(), outRow);
            continue;
        }
        // Remembers where the widened row starts, so that it can be copied after outRow has moved
        // past it.
        auto firstCopy = outRow;
        for (const Pixel pixel : sourceRow) outRow = std::fill_n(outRow, factor, pixel);
        // The other rows of the block repeat the one just widened.
        for (int repeat = 1; repeat < factor; ++repeat) {
            // Source and target both lie in out but never overlap, as outRow starts at or beyond
            // the end of the first copy.
            outRow = std::copy(firstCopy, firstCopy + outWidth, outRow);
        }
    }
}

}  // namespace platform
