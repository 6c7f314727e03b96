// The surface: clipped writes, the changed-area record and whole-pixel enlargement.
#include <gtest/gtest.h>

#include "platform/raster/surface.h"

namespace platform {
namespace {

// Checks Surface by writing through clips and comparing the pixels and the changed rectangle with
// values worked out by hand. Rectangles are left, top, right, bottom, with right and bottom
// excluded. TakeChanged returns the changed rectangle and empties the record, so the tests that
// watch writes call it once first to drop the whole-surface change a new surface starts with.
constexpr Pixel RED = MakePixel(255, 0, 0);

TEST(SurfaceTest, NewSurfaceIsFilledAndWhollyChanged) {
    Surface surface(3, 2, RED);
    for (const Pixel pixel : surface.Pixels()) EXPECT_EQ(pixel, RED);
    EXPECT_EQ(surface.TakeChanged(), (Rect{0, 0, 3, 2}));
    EXPECT_TRUE(surface.TakeChanged().IsEmpty());
}

TEST(SurfaceTest, PlotWritesOnlyInsideSurfaceAndClip) {
    Surface surface(4, 4);
    surface.TakeChanged();
    const Rect clip{1, 1, 3, 3};
    surface.Plot(0, 0, RED, clip);             // outside the clip
    surface.Plot(-1, 2, RED, {-5, -5, 5, 5});  // outside the surface
    surface.Plot(3, 3, RED, clip);             // on the clip's excluded corner
    EXPECT_TRUE(surface.PeekChanged().IsEmpty());
    surface.Plot(2, 1, RED, clip);
    EXPECT_EQ(surface.At(2, 1), RED);
    EXPECT_EQ(surface.TakeChanged(), (Rect{2, 1, 3, 2}));
}

TEST(SurfaceTest, FillRectClipsAndMarksOnlyWhatItWrote) {
    Surface surface(5, 4);
    surface.TakeChanged();
    // Only the overlap of rectangle, clip and surface is written: {-2, 1, 3, 10} with {1, 0, 5, 3}
    // leaves {1, 1, 3, 3}, four pixels.
    surface.FillRect({-2, 1, 3, 10}, RED, {1, 0, 5, 3});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(surface.At(x, y), inside ? RED : 0u) << x << "," << y;
        }
    }
    EXPECT_EQ(surface.TakeChanged(), (Rect{1, 1, 3, 3}));
}

TEST(SurfaceTest, ChangedAreaIsTheUnionOfWrites) {
    Surface surface(10, 10);
    surface.TakeChanged();
    surface.Plot(1, 2, RED, surface.Bounds());
    // The record is one bounding rectangle: {1, 2, 2, 3} and {5, 6, 7, 9} join to {1, 2, 7, 9},
    // which also covers pixels neither write touched.
    surface.FillRect({5, 6, 7, 9}, RED, surface.Bounds());
    EXPECT_EQ(surface.TakeChanged(), (Rect{1, 2, 7, 9}));
}

TEST(SurfaceTest, ScaledRepeatsEveryPixelInBothDirections) {
    Surface surface(2, 1);
    surface.Plot(1, 0, RED, surface.Bounds());
    const Surface scaled = surface.Scaled(3);
    ASSERT_EQ(scaled.Width(), 6);
    ASSERT_EQ(scaled.Height(), 3);
    for (int y = 0; y < 3; ++y) {
        // At factor 3, source column 1 becomes columns 3 to 5, and column 0 keeps its 0.
        for (int x = 0; x < 6; ++x) EXPECT_EQ(scaled.At(x, y), x >= 3 ? RED : 0u) << x << "," << y;
    }
}

}  // namespace
}  // namespace platform
