// The block of pixels that changed; see changed_block.h.
#include "platform/backend/sdl/changed_block.h"

#include <algorithm>

namespace platform {
namespace {

bool RowsDiffer(const Surface& now, const Surface& before, int y, const Rect& area) {
    const auto row = now.Row(y).subspan(area.left, area.Width());
    return !std::equal(row.begin(), row.end(), before.Row(y).begin() + area.left);
}

}  // namespace

Rect ChangedBlock(const Surface& now, const Surface& before, const Rect& area) {
    if (area.IsEmpty()) return {};
    int top = area.top;
    while (top < area.bottom && !RowsDiffer(now, before, top, area)) ++top;
    if (top == area.bottom) return {};
    int bottom = area.bottom;
    while (!RowsDiffer(now, before, bottom - 1, area)) --bottom;
    // The columns from the rows that changed: the first and last pixel that differ in any.
    int left = area.right;
    int right = area.left;
    for (int y = top; y < bottom; ++y) {
        const auto row = now.Row(y);
        const auto old = before.Row(y);
        for (int x = area.left; x < left; ++x) {
            if (row[x] != old[x]) {
                left = x;
                break;
            }
        }
        for (int x = area.right; x > right; --x) {
            if (row[x - 1] != old[x - 1]) {
                right = x;
                break;
            }
        }
    }
    // The first row that differs has a pixel that does, so left < right.
    return {left, top, right, bottom};
}

}  // namespace platform
