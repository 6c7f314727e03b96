// Pictures for the chart's tests: the program's chart geometry, comparisons of surfaces that name
// the first wrong pixel and write both pictures for a look, and reference drawings made through
// the platform's own services with coordinates written out by hand rather than computed the way
// the chart computes them.
//
// Coordinates are pixels of the chart control's client area, y downward.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_area.h"
#include "classic/classic.h"
#include "platform/gdi/context.h"
#include "platform/raster/surface.h"

namespace chart_test {

using platform::Pixel;
using platform::Rect;
using platform::Surface;

constexpr Pixel WHITE = platform::MakePixel(255, 255, 255);
constexpr Pixel BLACK = platform::MakePixel(0, 0, 0);
constexpr Pixel RED = platform::MakePixel(255, 0, 0);

// The plot rectangle inside the chart control.
constexpr int PLOT_LEFT = 37;
constexpr int PLOT_TOP = 20;
constexpr int PLOT_RIGHT = 228;
constexpr int PLOT_BOTTOM = 185;
constexpr int LABEL_BAND = 35;

// A context on a white chart-sized surface, and the check that no drawing object outlives a test.
class ChartSurfaceTest : public testing::Test {
protected:
    void SetUp() override {
        objectsBefore = platform::LiveObjectCount();
        hdc = platform::OpenContext(surface, 0, 0, surface.Bounds());
        ASSERT_TRUE(hdc);
    }
    void TearDown() override {
        platform::CloseContext(hdc);
        EXPECT_EQ(platform::LiveObjectCount(), objectsBefore)
            << "a drawing object outlived the test";
    }

    Surface surface{CHART_WIDTH, CHART_HEIGHT, WHITE};
    HDC hdc;
    int objectsBefore = 0;
};

// DrawAxes with the program's arguments and the given label band.
void DrawProgramAxes(HDC hdc, int labelBand = LABEL_BAND);

// Equal size and every pixel equal; otherwise the first wrong pixel (row by row) and both
// pictures written as <name>-actual.ppm and <name>-expected.ppm under the build directory.
testing::AssertionResult SamePicture(const Surface& actual, const Surface& expected,
                                     const std::string& name);
// The same over one area only (clipped to both surfaces).
testing::AssertionResult SameArea(const Surface& actual, const Surface& expected, const Rect& area,
                                  const std::string& name);

// How many pixels of the area differ; nothing is written.
int WrongPixels(const Surface& actual, const Surface& expected, const Rect& area);

int CountPixels(const Surface& surface, Pixel pixel, const Rect& area);
int CountPixels(const Surface& surface, Pixel pixel);

// A copy of the area of a surface as a surface of its own.
Surface CopyArea(const Surface& surface, const Rect& area);

// The label font of the chart: Arial of the given character height, normal weight.
LOGFONT LabelFont(int fontHeight, int escapement);

// A text drawn with a fresh default context into a surface: measured with the font selected,
// placed at (x + widthFactor * width + heightFactor * height, y). Returns the text's cell, turned
// as the escapement turns it.
struct PlacedText {
    const char* text;
    int x;
    int y;
    int widthFactor;
    int heightFactor;
    int escapement;
};
Rect DrawReferenceText(Surface& surface, const PlacedText& placed, int fontHeight);

// Segments drawn with a fresh default context and a solid red pen 2 pixels wide, each from
// points[i - 1] to points[i].
struct ChartPoint {
    int x;
    int y;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};
void DrawReferenceSegments(Surface& surface, const std::vector<ChartPoint>& points);

// The program's chart with the given points shown: white, then (when any point is shown) the axes
// as DrawAxes draws them and the red segments between the points.
Surface ReferenceChart(const std::vector<ChartPoint>& points);

}  // namespace chart_test
