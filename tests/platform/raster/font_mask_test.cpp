// Coverage masks: exact quarter turns and blending, on hand-made masks whose every pixel is known.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/raster/font_charset.h"
#include "platform/raster/font_mask.h"

namespace platform {
namespace {

// Two columns, three rows, every value different, so any wrong orientation shows.
//   1 2
//   3 4
//   5 6
CoverageMask Asymmetric() { return {1, -3, 2, 3, {1, 2, 3, 4, 5, 6}}; }

struct TurnCase {
    int quarterTurns;
    CoverageMask expected;
    friend void PrintTo(const TurnCase& turn, std::ostream* out) {
        *out << turn.quarterTurns << " quarter turns";
    }
};

class TurnMaskTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnMaskTest, MovesEveryPixelSquareExactly) {
    const auto& [quarterTurns, expected] = GetParam();
    const CoverageMask turned = TurnMask(Asymmetric(), quarterTurns);
    EXPECT_EQ(turned.left, expected.left);
    EXPECT_EQ(turned.top, expected.top);
    EXPECT_EQ(turned.width, expected.width);
    EXPECT_EQ(turned.height, expected.height);
    EXPECT_EQ(turned.coverage, expected.coverage);
}

// The source squares span x 1..3 and y -3..0 about the origin. A counter-clockwise quarter turn
// on screen (y down) takes the square at (u, v) to (v, -u - 1): the mask ends up above the origin,
// its right column (2, 4, 6) on top.
INSTANTIATE_TEST_SUITE_P(QuarterTurns, TurnMaskTest,
                         ::testing::Values(TurnCase{0, {1, -3, 2, 3, {1, 2, 3, 4, 5, 6}}},
                                           TurnCase{1, {-3, -3, 3, 2, {2, 4, 6, 1, 3, 5}}},
                                           TurnCase{2, {-3, 0, 2, 3, {6, 5, 4, 3, 2, 1}}},
                                           TurnCase{3, {0, 1, 3, 2, {5, 3, 1, 6, 4, 2}}}));

TEST(TurnMask, FourQuarterTurnsGiveTheMaskBack) {
    CoverageMask mask = Asymmetric();
    for (int i = 0; i < 4; ++i) mask = TurnMask(mask, 1);
    const CoverageMask original = Asymmetric();
    EXPECT_EQ(mask.left, original.left);
    EXPECT_EQ(mask.top, original.top);
    EXPECT_EQ(mask.coverage, original.coverage);
}

TEST(BlendMask, CoverageIsTheColoursOpacity) {
    Surface surface(3, 1, MakePixel(200, 100, 0));
    const CoverageMask mask{0, 0, 3, 1, {0, 128, 255}};
    BlendMask(surface, mask, 0, 0, MakePixel(0, 200, 255), surface.Bounds());
    EXPECT_EQ(surface.At(0, 0), MakePixel(200, 100, 0)) << "no coverage leaves the pixel";
    EXPECT_EQ(surface.At(1, 0), MakePixel(100, 150, 128)) << "half coverage lands half way";
    EXPECT_EQ(surface.At(2, 0), MakePixel(0, 200, 255)) << "full coverage is the colour";
}

TEST(BlendMask, ChangesOnlyClippedPixelsAndReportsThem) {
    Surface surface(4, 4, 0xFFFFFF);
    (void)surface.TakeChanged();
    const CoverageMask full{0, 0, 6, 6, std::vector<std::uint8_t>(36, 255)};
    // Placed partly off the surface, clipped to the middle 2 x 2.
    BlendMask(surface, full, -1, -1, 0, {1, 1, 3, 3});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(surface.At(x, y), inside ? 0u : 0xFFFFFFu) << x << "," << y;
        }
    }
    EXPECT_EQ(surface.TakeChanged(), (Rect{1, 1, 3, 3}));
}

TEST(CharacterFromAnsi, FollowsTheWesternCodePage) {
    EXPECT_EQ(CharacterFromAnsi('A'), U'A');
    EXPECT_EQ(CharacterFromAnsi(0x80), U'\u20AC');  // euro sign
    EXPECT_EQ(CharacterFromAnsi(0x96), U'\u2013');  // en dash
    EXPECT_EQ(CharacterFromAnsi(0x81), U'\u0081');  // unassigned: stays a control code
    EXPECT_EQ(CharacterFromAnsi(0xE9), U'\u00E9');  // e acute, as in Latin-1
}

}  // namespace
}  // namespace platform
