// Drawing text: placement in the cell, exact quarter turns, clipping, justification, the opaque
// cell, other angles, and that warm text opens no font file.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string_view>

#include "platform/raster/font.h"
#include "tests/platform/raster/font_test_support.h"

namespace platform {
namespace {

using testing::BLACK;
using testing::InkOf;
using testing::SamePixels;
using testing::WHITE;

// Draws short texts onto small surfaces and judges the result by reading the pixels back, mostly
// through the bounds, count and darkness that InkOf reports. Expected places come from Measure and
// Ascent, or from a second drawing of the same text, so glyph shapes are not spelled out. The
// parameterized tests take their expected geometry as functions stored in the case, one case per
// angle. Rectangles are half-open, with right and bottom one past the last pixel. Each test makes
// its own surfaces; the count of opened font files is the one piece of state that reaches across
// tests.
constexpr std::string_view TITLE = "Mean Fitness";

// The escapement is in tenths of a degree, counter-clockwise, so 900 is a quarter turn. The
// negative height asks for the character height without internal leading, which makes the measured
// cell at least as tall as the 9 asked for.
std::shared_ptr<const Font> LabelFont(int escapement = 0) {
    return OpenFont({"Arial", -9, 400, false, escapement});
}

TEST(DrawText, InksInsideTheCellFromItsUpperLeftCorner) {
    const auto font = LabelFont();
    const TextSize size = font->Measure("0.2");
    Surface surface(40, 30, WHITE);
    font->Draw(surface, 10, 7, "0.2", BLACK, surface.Bounds());
    const auto ink = InkOf(surface);
    // Bounds of a surface without ink would say nothing about placement, so the test stops here if
    // nothing was drawn.
    ASSERT_GT(ink.count, 0);
    // Intersecting the cell with the ink gives back the ink's own bounds exactly when no ink lies
    // outside the cell.
    EXPECT_TRUE((Rect{10, 7, 10 + size.width, 7 + size.height}.Intersect(ink.bounds) == ink.bounds))
        << "ink at " << ink.bounds.left << "," << ink.bounds.top << " to " << ink.bounds.right
        << "," << ink.bounds.bottom;
    // Digits stand on the baseline: their lowest ink is the last row above it.
    EXPECT_EQ(ink.bounds.bottom, 7 + font->Ascent());
}

// The font from the first call is a temporary, gone at the end of its statement. The second call
// therefore passes only if whatever saves the file access outlives that handle.
TEST(DrawText, WarmTextOpensNoFileAndDrawsTheSamePixels) {
    Surface first(120, 20, WHITE);
    LabelFont()->Draw(first, 2, 2, "Generations 0 12 24", BLACK, first.Bounds());
    // Read after the first drawing, not before it: whether that one opens a file depends on which
    // tests ran earlier in the process. Only the difference from here on counts.
    const int opened = FontFilesOpened();

    // The same request again, as code that makes its font around every drawing asks for it.
    Surface second(120, 20, WHITE);
    LabelFont()->Draw(second, 2, 2, "Generations 0 12 24", BLACK, second.Bounds());
    EXPECT_EQ(FontFilesOpened(), opened);
    EXPECT_TRUE(SamePixels(first, second));
}

TEST(DrawText, BlendsOverWhatIsAlreadyThere) {
    const Pixel background = MakePixel(0, 0, 255);
    Surface surface(60, 30, background);
    // Large enough that the stems cover whole pixels.
    OpenFont({"Arial", -20, 400, false, 0})
        ->Draw(surface, 2, 2, "48", MakePixel(255, 0, 0), surface.Bounds());
    bool sawFull = false;
    bool sawPartial = false;
    // Pixels the text never touched pass the sum as well, as 0 red plus 255 blue. A half covered
    // one has about 128 red and 127 blue. Green stays 0 because neither colour has any.
    for (const Pixel pixel : surface.Pixels()) {
        // Every pixel is a mix of the two: red and blue add up to one full channel, give or take
        // a rounding.
        EXPECT_EQ(PixelGreen(pixel), 0);
        EXPECT_NEAR(PixelRed(pixel) + PixelBlue(pixel), 255, 1);
        sawFull = sawFull || pixel == MakePixel(255, 0, 0);
        // Leaves out both ends, bare background and full text colour, so that only a real mixture
        // sets the flag.
        sawPartial = sawPartial || (pixel != background && PixelRed(pixel) < 255);
    }
    EXPECT_TRUE(sawFull);
    EXPECT_TRUE(sawPartial) << "grey anti-aliasing leaves partly covered pixels";
}

// Where the unturned pixel square at (u, v) from the origin goes under each quarter turn.
struct QuarterTurn {
    int escapement;
    // Takes and returns the upper-left corner of a pixel, as an offset from the drawing point. A
    // turn can make another corner the upper-left one, which is where the -1 in the cases comes
    // from.
    std::function<std::pair<int, int>(int u, int v)> move;
    // The turned cell of a text of width w and height h drawn at the origin.
    std::function<Rect(int w, int h)> cell;
    // Gives the test framework a readable name for the case in its output; the functions have no
    // useful printed form.
    friend void PrintTo(const QuarterTurn& turn, std::ostream* out) {
        *out << "escapement " << turn.escapement;
    }
};

class QuarterTurnTest : public ::testing::TestWithParam<QuarterTurn> {};

TEST_P(QuarterTurnTest, IsTheUprightTextTurnedPixelForPixel) {
    const QuarterTurn& turn = GetParam();
    const auto upright = LabelFont();
    const auto turned = LabelFont(turn.escapement);
    const TextSize size = upright->Measure(TITLE);

    // With the origin in the middle there are 45 pixels in each direction. Offsets run from -45 to
    // 44, and -u - 1 maps that range onto itself, so each turned position read below stays inside
    // the surface.
    constexpr int SIDE = 90;
    constexpr int ORIGIN = 45;
    Surface uprightSurface(SIDE, SIDE, WHITE);
    Surface turnedSurface(SIDE, SIDE, WHITE);
    upright->Draw(uprightSurface, ORIGIN, ORIGIN, TITLE, BLACK, uprightSurface.Bounds());
    turned->Draw(turnedSurface, ORIGIN, ORIGIN, TITLE, BLACK, turnedSurface.Bounds());

    const auto uprightInk = InkOf(uprightSurface);
    const auto turnedInk = InkOf(turnedSurface);
    ASSERT_GT(uprightInk.count, 0);
    // The loop below looks only for upright ink in the turned picture. Together with equal counts
    // that also rules out stray ink there, since no two pixels move to the same place.
    EXPECT_EQ(turnedInk.count, uprightInk.count);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const Pixel pixel = uprightSurface.At(x, y);
            if (pixel == WHITE) continue;
            const auto [tx, ty] = turn.move(x - ORIGIN, y - ORIGIN);
            ASSERT_EQ(turnedSurface.At(ORIGIN + tx, ORIGIN + ty), pixel)
                << "upright pixel " << x << "," << y;
        }
    }
    const Rect cell = turn.cell(size.width, size.height).Offset(ORIGIN, ORIGIN);
    EXPECT_EQ(cell.Intersect(turnedInk.bounds), turnedInk.bounds) << "ink outside the turned cell";
}

INSTANTIATE_TEST_SUITE_P(Escapements, QuarterTurnTest,
                         ::testing::Values(QuarterTurn{900,
                                                       [](int u, int v) {
                                                           // The pixel at u spans u to u + 1; turned upwards it
                                                           // spans -u - 1 to -u, so its top row is -u - 1. The
                                                           // first pixel (0, 0) lands on (0, -1), directly
                                                           // above the origin.
                                                           return std::pair{v, -u - 1};
                                                       },
                                                       [](int w, int h) {
                                                           return Rect{0, -w, h, 0};
                                                       }},
                                           QuarterTurn{1800,
                                                       [](int u, int v) {
                                                           // Both axes are reversed, so (0, 0) goes to (-1, -1)
                                                           // and (3, 1) to (-4, -2).
                                                           return std::pair{-u - 1, -v - 1};
                                                       },
                                                       [](int w, int h) {
                                                           return Rect{-w, -h, 0, 0};
                                                       }},
                                           // Runs straight down, the cell to the left of the point,
                                           // character tops facing right.
                                           QuarterTurn{2700,
                                                       [](int u, int v) {
                                                           // Reading direction becomes down and the rows of the
                                                           // cell go leftwards: (0, 0) goes to (-1, 0) and (3,
                                                           // 1) to (-2, 3).
                                                           return std::pair{-v - 1, u};
                                                       },
                                                       [](int w, int h) {
                                                           return Rect{-h, 0, 0, w};
                                                       }},
                                           QuarterTurn{-900,
                                                       [](int u, int v) {
                                                           // Minus 90 degrees is the same direction as 270, so
                                                           // the functions equal those of the case before. What
                                                           // this adds is that a negative escapement is
                                                           // accepted.
                                                           return std::pair{-v - 1, u};
                                                       },
                                                       [](int w, int h) {
                                                           return Rect{-h, 0, 0, w};
                                                       }}));

TEST(DrawText, TurnedTitleStandsLeftOfItsPoint) {
    // The chart's y title: drawn at x = height + 2, it fills the columns 2 to height + 2.
    const auto font = LabelFont(2700);
    // Measure reports the text as if unturned, even for a turned font: width runs along the
    // baseline, here downwards, and height across it, here leftwards.
    const TextSize size = font->Measure(TITLE);
    Surface surface(30, 100, WHITE);
    font->Draw(surface, size.height + 2, 20, TITLE, BLACK, surface.Bounds());
    const auto ink = InkOf(surface);
    EXPECT_GE(ink.bounds.left, 2);
    EXPECT_LE(ink.bounds.right, size.height + 2);
    EXPECT_GE(ink.bounds.top, 20);
    EXPECT_LE(ink.bounds.bottom, 20 + size.width);
    // The character tops face the axis: the tall capitals reach further right than the baseline's
    // side ever does, so the ink's right edge lies past the cell's middle.
    EXPECT_GT(ink.bounds.right, 2 + size.height / 2);
    // With the check before it, this makes the ink reach into both halves of the cell, so a title
    // squeezed to one side fails.
    EXPECT_LT(ink.bounds.left, 2 + size.height / 2);
}

struct ClipCase {
    const char* name;
    int escapement;
    Rect clip;
    friend void PrintTo(const ClipCase& clip, std::ostream* out) { *out << clip.name; }
};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

// The same text is drawn twice, once with the whole surface as clip and once with the case's.
// Inside the clip the two must agree, blended edges included; outside it the background must
// survive.
TEST_P(ClipTest, LeavesEveryPixelOutsideTheClipUnchanged) {
    const auto& [name, escapement, clip] = GetParam();
    const auto font = LabelFont(escapement);
    const Pixel background = MakePixel(10, 200, 30);
    Surface whole(80, 80, background);
    Surface clipped(80, 80, background);
    font->Draw(whole, 40, 40, "Generations", BLACK, whole.Bounds());
    (void)clipped.TakeChanged();
    font->Draw(clipped, 40, 40, "Generations", BLACK, clip);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            const Pixel expected = clip.Contains(x, y) ? whole.At(x, y) : background;
            ASSERT_EQ(clipped.At(x, y), expected) << name << " at " << x << "," << y;
        }
    }
    // The change record was taken just before the clipped drawing, so what it holds now comes from
    // that drawing. The reported area must stay within the clip too, not just the pixels.
    EXPECT_EQ(clip.Intersect(clipped.PeekChanged()), clipped.PeekChanged());
    // The surface is not white, so its background is passed along to keep untouched pixels from
    // counting as ink.
    EXPECT_NE(InkOf(clipped, background).count, 0) << name << ": the clip should cut, not hide";
}

// Each clip cuts through the text drawn at (40, 40). The turned one starts at row 55 and drops the
// first 15 rows of a text running down. The last begins at negative coordinates, so drawing has to
// respect the surface's edge as well as the clip.
INSTANTIATE_TEST_SUITE_P(
    Clips, ClipTest,
    ::testing::Values(ClipCase{"through the letters", 0, {50, 42, 62, 46}},
                      ClipCase{"left half", 0, {0, 0, 55, 80}},
                      ClipCase{"turned, lower part", 2700, {0, 55, 80, 80}},
                      ClipCase{"past the surface's edge", 900, {-20, -20, 44, 36}}));

TEST(DrawText, ExtraPerSpaceMovesWhatFollowsEachSpace) {
    const auto font = LabelFont();
    Surface plain(80, 20, WHITE);
    Surface spread(80, 20, WHITE);
    font->Draw(plain, 2, 2, "1 2 3", BLACK, plain.Bounds());
    font->Draw(spread, 2, 2, "1 2 3", BLACK, spread.Bounds(), 4);
    // The 3 follows both spaces and so moves by 4 + 4 = 8, while the 1 follows none and stays. The
    // surface is wide enough to keep the moved digits from being cut.
    EXPECT_EQ(InkOf(spread).bounds.right, InkOf(plain).bounds.right + 8) << "two spaces, 4 each";
    EXPECT_EQ(InkOf(spread).bounds.left, InkOf(plain).bounds.left);
    // Equal counts show that the digits were moved by whole pixels, without being stretched or
    // drawn differently.
    EXPECT_EQ(InkOf(spread).count, InkOf(plain).count);
}

struct CellCase {
    int escapement;
    int extraPerSpace;
    // Unlike the cell function of the quarter turns, this one gets the drawing point too and
    // returns surface coordinates.
    std::function<Rect(int x, int y, int w, int h)> cell;
    friend void PrintTo(const CellCase& cell, std::ostream* out) {
        *out << "escapement " << cell.escapement << ", " << cell.extraPerSpace
             << " extra per space";
    }
};

class FillCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(FillCellTest, FillsExactlyTheTurnedCell) {
    const auto& [escapement, extraPerSpace, cellOf] = GetParam();
    const auto font = LabelFont(escapement);
    const TextSize size = font->Measure("0 12");
    Surface surface(60, 60, WHITE);
    font->FillCell(surface, 30, 30, "0 12", MakePixel(1, 2, 3), surface.Bounds(), extraPerSpace);
    // The text has one space, so the extra is added to the width once. It belongs to the length
    // along the baseline, before any turning.
    const Rect cell = cellOf(30, 30, size.width + extraPerSpace, size.height);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            ASSERT_EQ(surface.At(x, y), cell.Contains(x, y) ? MakePixel(1, 2, 3) : WHITE)
                << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Escapements, FillCellTest,
                         ::testing::Values(CellCase{0, 0,
                                                    [](int x, int y, int w, int h) {
                                                        return Rect{x, y, x + w, y + h};
                                                    }},
                                           CellCase{0, 3,
                                                    [](int x, int y, int w, int h) {
                                                        return Rect{x, y, x + w, y + h};
                                                    }},
                                           CellCase{900, 0,
                                                    [](int x, int y, int w, int h) {
                                                        // For a text 20 wide and 11 high at (30, 30) this
                                                        // gives columns 30 to 41 and rows 10 to 30: the
                                                        // width now runs upwards from the point.
                                                        return Rect{x, y - w, x + h, y};
                                                    }},
                                           CellCase{1800, 0,
                                                    [](int x, int y, int w, int h) {
                                                        return Rect{x - w, y - h, x, y};
                                                    }},
                                           CellCase{2700, 0, [](int x, int y, int w, int h) {
                                                        return Rect{x - h, y, x, y + w};
                                                    }}));

TEST(FillCell, OtherAnglesFillTheTurnedRectangle) {
    const auto font = LabelFont(450);
    const TextSize size = font->Measure("Generations");
    Surface surface(100, 100, WHITE);
    font->FillCell(surface, 20, 80, "Generations", BLACK, surface.Bounds());
    const auto ink = InkOf(surface);
    // A rectangle keeps its area when turned; the pixel count follows it to within its rim.
    const int area = size.width * size.height;
    // Pixels along slanted edges may fall either way, so the count can't be exact; a fifth of the
    // area is allowed for them.
    EXPECT_NEAR(ink.count, area, area / 5);
    // Turned up and to the right from (20, 80): the far corner of the baseline lies at 45 degrees.
    EXPECT_GE(ink.bounds.left, 20);
    // The cell turns about its upper-left corner, so its left side now slants down to the right
    // and ends about 0.7 of the height below row 80. The full height is a loose limit.
    EXPECT_LE(ink.bounds.bottom, 80 + size.height);
    // The baseline direction climbs about 0.7 of the width, comfortably more than the half asked
    // for. With a width of 50 the top is near row 45, and the limit is 55.
    EXPECT_LT(ink.bounds.top, 80 - size.width / 2);
    EXPECT_GT(ink.bounds.right, 20 + size.width / 2);
}

TEST(DrawText, OtherAnglesRunAlongTheTurnedBaseline) {
    const auto font = OpenFont({"Arial", -12, 400, false, 450});
    const TextSize size = font->Measure("Generations");
    Surface surface(120, 120, WHITE);
    font->Draw(surface, 20, 100, "Generations", BLACK, surface.Bounds());
    const auto ink = InkOf(surface);
    const auto upright = OpenFont({"Arial", -12, 400, false, 0});
    Surface uprightSurface(120, 20, WHITE);
    upright->Draw(uprightSurface, 0, 0, "Generations", BLACK, uprightSurface.Bounds());
    // Turning spreads the strokes over different pixels, so counts may differ, but the total
    // darkness should stay about that of the upright text.
    EXPECT_NEAR(ink.darkness, InkOf(uprightSurface).darkness, InkOf(uprightSurface).darkness / 5);
    // Counter-clockwise: the text climbs to the upper right of its starting point.
    const int run = static_cast<int>(size.width * 0.7071);
    // One pixel of slack for a blended edge to the left of the starting point.
    EXPECT_GE(ink.bounds.left, 20 - 1);
    // The rightmost corner is the far end of the cell's lower side: the run along the text plus
    // the height's own share at 45 degrees. A width of 60 and a height of 15 give 20 + 42 + 10.6,
    // about 73.
    EXPECT_NEAR(ink.bounds.right, 20 + run + size.height * 0.7071, 3);
    EXPECT_NEAR(ink.bounds.top, 100 - run, 3);
}

TEST(DrawText, MissingFamilyStillDrawsInk) {
    const auto font = OpenFont({"No Such Family At All", -12, 400, false, 0});
    ASSERT_NE(font, nullptr);
    // An unknown family gets a substitute face, and that face must still honour the requested
    // size: cell height less internal leading is the 12 asked for as -12.
    EXPECT_EQ(font->Ascent() + font->Descent() - font->InternalLeading(), 12);
    Surface surface(80, 20, WHITE);
    font->Draw(surface, 0, 0, "Please Wait", BLACK, surface.Bounds());
    EXPECT_GT(InkOf(surface).count, 20);
    // A longer text must measure wider, so the substitute has real advances and not just some ink.
    EXPECT_GT(font->Measure("Please Wait").width, font->Measure("Please").width);
}

TEST(DrawText, CharactersTheFaceLacksStillTakeRoom) {
    const auto font = LabelFont();
    // A control code has no glyph in any face: it shows as the face's missing-glyph box.
    EXPECT_GT(font->Measure("\x01").width, 0);
    Surface surface(20, 20, WHITE);
    font->Draw(surface, 2, 2, "\x01", BLACK, surface.Bounds());
    // Width alone would also hold for a blank like the space; ink shows that something visible is
    // drawn.
    EXPECT_GT(InkOf(surface).count, 0);
}

}  // namespace
}  // namespace platform
