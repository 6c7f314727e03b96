// Nearest-neighbour enlargement of a rectangle: every program pixel becomes a whole block, and
// only the asked-for rectangle is copied.
#include <gtest/gtest.h>

#include "platform/backend/sdl/scaled_copy.h"

namespace platform {
namespace {

// A 3 x 2 surface whose pixels tell their own position: 0x00000YX.
Surface NumberedSurface() {
    Surface surface(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) surface.Row(y)[x] = static_cast<Pixel>(y * 16 + x);
    }
    return surface;
}

TEST(ScaledCopy, FactorOneCopiesTheRectangle) {
    std::vector<Pixel> out;
    CopyScaled(NumberedSurface(), {1, 0, 3, 2}, 1, out);
    EXPECT_EQ(out, (std::vector<Pixel>{0x01, 0x02, 0x11, 0x12}));
}

TEST(ScaledCopy, FactorTwoMakesBlocks) {
    std::vector<Pixel> out{7, 7, 7};  // earlier content must not survive
    CopyScaled(NumberedSurface(), {0, 1, 2, 2}, 2, out);
    EXPECT_EQ(out, (std::vector<Pixel>{0x10, 0x10, 0x11, 0x11, 0x10, 0x10, 0x11, 0x11}));
}

TEST(ScaledCopy, FactorThreeOfTheWholeSurface) {
    std::vector<Pixel> out;
    const Surface source = NumberedSurface();
    CopyScaled(source, source.Bounds(), 3, out);
    ASSERT_EQ(out.size(), 9u * 6u);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(out[static_cast<std::size_t>(y) * 9 + x], source.At(x / 3, y / 3))
                << x << "," << y;
        }
    }
}

TEST(ScaledCopy, EmptyRectangleGivesNothing) {
    std::vector<Pixel> out{1};
    CopyScaled(NumberedSurface(), {2, 1, 2, 2}, 2, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace platform
