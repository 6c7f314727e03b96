// The chart axes drawn into a plain white surface with the program's arguments: the exact pixels
// of the frame and ticks, every label and title compared with the same text drawn on its own at
// the place worked out by hand, the font size that the label band gives, and what the call leaves
// selected in the context.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "chart/axes.h"
#include "platform/gdi/context.h"
#include "tests/chart/chart_pictures.h"

namespace chart_test {
namespace {

// Texts of the program's call. Labels 0 and 60 both start 4 pixels (half the font height) left of
// their ticks; the y labels end 7 pixels left of the axis, at x = 30, whatever their width; the
// turned y title stands its cell height plus 2 in from the left edge. The origin of the y axis
// reads 0.0: 1.0 - 5 * 0.2f would be a tiny negative number.
constexpr PlacedText PROGRAM_TEXTS[] = {
    {"0", 33, 191, 0, 0, 0},
    {"12", 71, 191, 0, 0, 0},
    {"24", 109, 191, 0, 0, 0},
    {"36", 148, 191, 0, 0, 0},
    {"48", 186, 191, 0, 0, 0},
    {"60", 224, 191, 0, 0, 0},
    {"0.0", 30, 181, -1, 0, 0},
    {"0.2", 30, 148, -1, 0, 0},
    {"0.4", 30, 115, -1, 0, 0},
    {"0.6", 30, 82, -1, 0, 0},
    {"0.8", 30, 49, -1, 0, 0},
    {"1.0", 30, 16, -1, 0, 0},
    {"Mean Fitness", 2, 55, 0, 1, 2700},
    {"Generations", 228, 207, -1, 0, 0},
};

// Every pixel the frame and ticks set. Lines leave out their last pixel: the frame's left side
// runs from row 20 down to 184 and its bottom from column 37 to 227; each x tick covers rows 185
// to 189 (so the tick at 228 supplies the axis's last pixel) and each y tick columns 33 to 37.
std::set<std::pair<int, int>> FramePixels() {
    std::set<std::pair<int, int>> pixels;
    for (int y = 20; y <= 184; ++y) pixels.insert({37, y});
    for (int x = 37; x <= 227; ++x) pixels.insert({x, 185});
    for (const int x : {37, 75, 113, 152, 190, 228}) {
        for (int y = 185; y <= 189; ++y) pixels.insert({x, y});
    }
    for (const int y : {185, 152, 119, 86, 53, 20}) {
        for (int x = 33; x <= 37; ++x) pixels.insert({x, y});
    }
    return pixels;
}

class AxesTest : public ChartSurfaceTest {};

TEST_F(AxesTest, FrameAndTicksSetExactlyTheirPixels) {
    DrawProgramAxes(hdc);
    // Left of column 30 stand the y labels and title, from row 191 down the x labels and title.
    const auto frame = FramePixels();
    for (int y = 0; y < 191; ++y) {
        for (int x = 30; x < CHART_WIDTH; ++x) {
            const Pixel expected = frame.contains({x, y}) ? BLACK : WHITE;
            ASSERT_EQ(surface.At(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(AxesTest, EveryLabelAndTitleIsItsTextAtItsPlace) {
    DrawProgramAxes(hdc);
    for (const PlacedText& placed : PROGRAM_TEXTS) {
        Surface expected(CHART_WIDTH, CHART_HEIGHT, WHITE);
        const Rect cell = DrawReferenceText(expected, placed, 9);
        ASSERT_LT(CountPixels(expected, WHITE, cell), cell.Width() * cell.Height())
            << "the reference of \"" << placed.text << "\" has no ink";
        EXPECT_TRUE(SameArea(surface, expected, cell, std::string("axes-label-") + placed.text));
    }
}

TEST_F(AxesTest, NothingIsDrawnBesideFrameTicksLabelsAndTitles) {
    DrawProgramAxes(hdc);
    Surface expected(CHART_WIDTH, CHART_HEIGHT, WHITE);
    for (const auto& [x, y] : FramePixels()) expected.Plot(x, y, BLACK, expected.Bounds());
    for (const PlacedText& placed : PROGRAM_TEXTS) DrawReferenceText(expected, placed, 9);
    EXPECT_TRUE(SamePicture(surface, expected, "axes-whole"));
}

// The font height is (band - 8) / 3, truncated; the band also places both titles.
struct BandCase {
    int labelBand;
    int fontHeight;
};

class AxesBandTest : public AxesTest, public testing::WithParamInterface<BandCase> {};

TEST_P(AxesBandTest, LabelBandSizesTheFontAndPlacesTheTitles) {
    const auto [band, fontHeight] = GetParam();
    DrawProgramAxes(hdc, band);
    const int half = fontHeight / 2;
    const PlacedText texts[] = {
        {"Generations", PLOT_RIGHT, PLOT_BOTTOM + band - fontHeight - half, -1, 0, 0},
        {"Mean Fitness", 2, PLOT_TOP + band, 0, 1, 2700},
        {"60", PLOT_RIGHT - half, PLOT_BOTTOM + 6, 0, 0, 0},
    };
    for (const PlacedText& placed : texts) {
        Surface expected(CHART_WIDTH, CHART_HEIGHT, WHITE);
        const Rect cell = DrawReferenceText(expected, placed, fontHeight);
        EXPECT_TRUE(SameArea(surface, expected, cell,
                             "axes-band" + std::to_string(band) + "-" + placed.text));
    }
    // A font one pixel taller at the same place would not pass for it.
    Surface taller(CHART_WIDTH, CHART_HEIGHT, WHITE);
    const Rect tallerCell = DrawReferenceText(taller, texts[0], fontHeight + 1);
    EXPECT_GT(WrongPixels(surface, taller, tallerCell), 0);
}

INSTANTIATE_TEST_SUITE_P(Bands, AxesBandTest,
                         testing::Values(BandCase{35, 9}, BandCase{36, 9}, BandCase{37, 9},
                                         BandCase{38, 10}),
                         [](const testing::TestParamInfo<BandCase>& info) {
                             return "Band" + std::to_string(info.param.labelBand);
                         });

TEST_F(AxesTest, CallerPenAndFontAreSelectedAgainAndTheLabelFontsDeleted) {
    const HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
    const LOGFONT logFont = LabelFont(20, 0);
    const HFONT font = CreateFontIndirect(&logFont);
    ASSERT_TRUE(pen);
    ASSERT_TRUE(font);
    SelectObject(hdc, pen);
    SelectObject(hdc, font);
    const int objectsWithOurs = platform::LiveObjectCount();

    DrawProgramAxes(hdc);

    EXPECT_EQ(platform::LiveObjectCount(), objectsWithOurs);
    EXPECT_EQ(SelectObject(hdc, GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(hdc, GetStockObject(SYSTEM_FONT)), font);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(font));
}

TEST_F(AxesTest, CallerTextJustificationDoesNotReachTheTexts) {
    // 12 extra pixels after each space would widen "Mean Fitness" if it were measured and drawn
    // with the caller's setting.
    SetTextJustification(hdc, 12, 1);
    DrawProgramAxes(hdc);
    Surface expected(CHART_WIDTH, CHART_HEIGHT, WHITE);
    const HDC fresh = platform::OpenContext(expected, 0, 0, expected.Bounds());
    DrawProgramAxes(fresh);
    platform::CloseContext(fresh);
    EXPECT_TRUE(SamePicture(surface, expected, "axes-justified-caller"));
}

// Outside what the chart asks for: no interval, or a range that is not positive, draws nothing
// and makes nothing that could be left behind.
struct RefusedCase {
    const char* what;
    SHORT xTicks;
    float xMax;
    SHORT yTicks;
    float yMax;
};

TEST_F(AxesTest, ArgumentsOutsideTheChartsUseDrawNothing) {
    const RefusedCase cases[] = {
        {"no x interval", 0, 60.0f, 5, 1.0f},
        {"negative y intervals", 5, 60.0f, -1, 1.0f},
        {"zero x range", 5, 0.0f, 5, 1.0f},
        {"negative y range", 5, 60.0f, 5, -1.0f},
    };
    for (const RefusedCase& refused : cases) {
        DrawAxes(hdc, LABEL_BAND, PLOT_LEFT, PLOT_TOP, PLOT_RIGHT, PLOT_BOTTOM, refused.xTicks,
                 refused.xMax, "%1.0f", "Generations", refused.yTicks, refused.yMax, "%1.1f",
                 "Mean Fitness");
        EXPECT_EQ(CountPixels(surface, WHITE), CHART_WIDTH * CHART_HEIGHT) << refused.what;
        EXPECT_EQ(platform::LiveObjectCount(), objectsBefore) << refused.what;
    }
}

}  // namespace
}  // namespace chart_test
