// The block a present sends: every changed pixel inside the painted area and nothing more, empty
// when the painting put back what was there.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/backend/sdl/changed_block.h"

namespace platform {
namespace {

TEST(ChangedBlock, HoldsExactlyTheChangedPixelsOfTheArea) {
    constexpr Rect WHOLE{0, 0, 8, 6};
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> changed;  // (x, y)
        Rect area;
        Rect block;
    } cases[] = {
        {"nothing changed", {}, WHOLE, {}},
        {"one pixel", {{3, 2}}, WHOLE, {3, 2, 4, 3}},
        {"two far apart", {{6, 1}, {1, 4}}, WHOLE, {1, 1, 7, 5}},
        {"the corners", {{0, 0}, {7, 5}}, WHOLE, WHOLE},
        {"a column, as a caret", {{5, 1}, {5, 2}, {5, 3}}, WHOLE, {5, 1, 6, 4}},
        {"widest in a middle row", {{4, 0}, {1, 2}, {6, 2}, {4, 5}}, WHOLE, {1, 0, 7, 6}},
        {"outside the area is not asked", {{0, 0}, {4, 3}}, {2, 2, 6, 5}, {4, 3, 5, 4}},
        {"only outside the area", {{7, 5}}, {0, 0, 4, 4}, {}},
        {"on the area's last row and column", {{5, 4}}, {2, 2, 6, 5}, {5, 4, 6, 5}},
        {"an empty area", {{1, 1}}, {}, {}},
    };
    for (const auto& block : cases) {
        Surface before(8, 6);
        before.FillRect(WHOLE, MakePixel(10, 20, 30), WHOLE);
        Surface now = before;
        for (const auto& [x, y] : block.changed) now.Row(y)[x] = MakePixel(200, 0, 0);
        EXPECT_EQ(ChangedBlock(now, before, block.area), block.block) << block.name;
    }
}

}  // namespace
}  // namespace platform
