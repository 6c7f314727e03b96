// Font sizes and metrics: what a height asks for, whole-pixel metrics, widths that add up, the
// system font, and the size search on made-up design metrics.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/raster/font.h"
#include "platform/raster/font_sizing.h"
#include "tests/platform/raster/font_test_support.h"

namespace platform {
namespace {

using testing::InkOf;
using testing::WHITE;

int Em(const Font& font) { return font.Ascent() + font.Descent() - font.InternalLeading(); }

TEST(FontMetrics, ChartLabelFontHasAnEmOfNinePixels) {
    const auto font = OpenFont({"Arial", -9, 400, false, 0});
    EXPECT_EQ(Em(*font), 9);
    EXPECT_GT(font->Ascent(), font->Descent());
    EXPECT_GT(font->Descent(), 0);
    EXPECT_GE(font->InternalLeading(), 0);
    const TextSize zero = font->Measure("0");
    EXPECT_EQ(zero.height, font->Ascent() + font->Descent());
    EXPECT_GT(zero.width, 0);
    EXPECT_EQ(font->Measure("00").width, 2 * zero.width);
    EXPECT_EQ(font->Measure(""), (TextSize{0, zero.height}));
}

TEST(FontMetrics, WidthsAreSumsOfWholePixelAdvances) {
    const auto font = OpenFont({"Arial", -9, 400, false, 0});
    const std::string texts[] = {"Mean Fitness", "Generations", "0.2", "Please Wait", "W i"};
    for (const std::string& text : texts) {
        int sum = 0;
        for (const char character : text) sum += font->Measure(std::string(1, character)).width;
        EXPECT_EQ(font->Measure(text).width, sum) << text;
    }
}

struct HeightCase {
    const char* family;
    int height;
    friend void PrintTo(const HeightCase& request, std::ostream* out) {
        *out << request.family << " at " << request.height;
    }
};

class RequestedHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(RequestedHeight, IsMetExactly) {
    const auto [family, height] = GetParam();
    const auto font = OpenFont({family, height, 400, false, 0});
    if (height < 0)
        EXPECT_EQ(Em(*font), -height);
    else
        EXPECT_EQ(font->Ascent() + font->Descent(), height);
    EXPECT_EQ(font->Measure("x").height, font->Ascent() + font->Descent());
}

// Positive heights ask for the cell; several of these fall between two whole pixel sizes.
INSTANTIATE_TEST_SUITE_P(Heights, RequestedHeight,
                         ::testing::Values(HeightCase{"Arial", -9}, HeightCase{"Arial", -12},
                                           HeightCase{"Arial", -1}, HeightCase{"DejaVu Sans", -9},
                                           HeightCase{"Arial", 11}, HeightCase{"Arial", 16},
                                           HeightCase{"Arial", 17}, HeightCase{"Arial", 40},
                                           HeightCase{"DejaVu Sans", 16},
                                           HeightCase{"DejaVu Sans", 17},
                                           HeightCase{"DejaVu Sans", 1}));

TEST(FontMetrics, NoHeightMeansTheDefaultCell) {
    const auto font = OpenFont({"Arial", 0, 400, false, 0});
    EXPECT_EQ(font->Ascent() + font->Descent(), DEFAULT_CELL_HEIGHT);
}

TEST(FontMetrics, EscapementLeavesTheUnturnedMetrics) {
    const auto upright = OpenFont({"Arial", -9, 400, false, 0});
    const auto turned = OpenFont({"Arial", -9, 400, false, 2700});
    EXPECT_EQ(turned->Measure("Mean Fitness"), upright->Measure("Mean Fitness"));
    EXPECT_EQ(turned->Ascent(), upright->Ascent());
}

TEST(SystemFont, IsABoldSixteenPixelCell) {
    const auto system = SystemFont();
    EXPECT_EQ(system->Ascent() + system->Descent(), 16);
    EXPECT_EQ(SystemFont(), system) << "one system font for the process";

    // Bold: heavier than the same family at weight 400 and the same size.
    const auto regular = OpenFont({"Liberation Sans", 16, 400, false, 0});
    Surface bold(200, 20, WHITE);
    Surface plain(200, 20, WHITE);
    system->Draw(bold, 0, 0, "Please Wait", 0, bold.Bounds());
    regular->Draw(plain, 0, 0, "Please Wait", 0, plain.Bounds());
    EXPECT_GT(InkOf(bold).darkness, InkOf(plain).darkness * 5 / 4);
}

// The size search, on design metrics chosen to show its corners.
TEST(ChooseSize, NegativeHeightIsTheEm) {
    const SizeChoice choice = ChooseSize({2048, 1854, 434}, -9);
    EXPECT_EQ(choice.size, 9 * 64);
    EXPECT_EQ(choice.em, 9);
    EXPECT_EQ(choice.ascent, 9);   // 8.15 rounded up
    EXPECT_EQ(choice.descent, 2);  // 1.91 rounded up
    EXPECT_EQ(choice.InternalLeading(), 2);
}

TEST(ChooseSize, PositiveHeightPrefersAWholePixelSize) {
    // 14 pixels per em gives ascent 12.67 -> 13 and descent 2.97 -> 3: exactly 16.
    const SizeChoice choice = ChooseSize({2048, 1854, 434}, 16);
    EXPECT_EQ(choice.size, 14 * 64);
    EXPECT_EQ(choice.CellHeight(), 16);
    EXPECT_EQ(choice.em, 14);
}

TEST(ChooseSize, CellThatNoSizeHitsGetsTheRestAsLeading) {
    // Ascent and descent of half an em each round up together, so cells step by two: no size
    // gives 3, and the largest size with a cell of 2 is padded.
    const SizeChoice choice = ChooseSize({1000, 500, 500}, 3);
    EXPECT_EQ(choice.CellHeight(), 3);
    EXPECT_EQ(choice.size, 2 * 64);
    EXPECT_EQ(choice.descent, 1);
}

TEST(ChooseSize, FaceSmallerThanItsEmStillHasAnEmTallCell) {
    const SizeChoice choice = ChooseSize({1000, 600, 200}, -10);
    EXPECT_EQ(choice.em, 10);
    EXPECT_EQ(choice.CellHeight(), 10);
    EXPECT_EQ(choice.InternalLeading(), 0);
}

TEST(ChooseSize, HugeHeightsAreBounded) {
    EXPECT_EQ(ChooseSize({2048, 1854, 434}, -100000).em, LARGEST_FONT_HEIGHT);
    EXPECT_EQ(ChooseSize({2048, 1854, 434}, 100000).CellHeight(), LARGEST_FONT_HEIGHT);
}

}  // namespace
}  // namespace platform
