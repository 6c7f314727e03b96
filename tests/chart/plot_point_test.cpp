// One series point mapped to pixels and the segment drawn to it, into a plain white surface with
// the program's plot rectangle: truncation toward zero in both directions, the point at
// generation 0 drawing nothing, and the red 2-pixel pen made and gone again for each segment.
#include <gtest/gtest.h>

#include "chart/series_plot.h"
#include "platform/gdi/context.h"
#include "tests/chart/chart_pictures.h"

namespace chart_test {
namespace {

class PlotPointTest : public ChartSurfaceTest {
protected:
    void Plot(POINT& point, float xValue, float yValue) {
        PlotPoint(hdc, point, PLOT_LEFT, PLOT_TOP, PLOT_RIGHT, PLOT_BOTTOM, xValue, yValue, 60.0f,
                  1.0f);
    }
};

// 191 pixels for 60 generations and 165 for a fitness of 1; offsets truncate toward zero.
struct MappingCase {
    float xValue;
    float yValue;
    ChartPoint pixel;
};

constexpr MappingCase MAPPING[] = {
    {0.0f, 0.0f, {37, 185}},   {1.0f, 0.1f, {40, 169}},  // 3.18 -> 3; 16.5000002 -> 16, not 17
    {30.0f, 0.5f, {132, 103}},                           // 95.5 -> 95, not 96; 82.5 -> 82
    {58.0f, 1.0f, {221, 20}},                            // 184.63 -> 184
    {59.0f, 0.0f, {224, 185}},  // 187.81 -> 187: the last point, 4 short of the axis end
    {0.5f, 0.5f, {38, 103}},    // any x value above 0 draws
};

TEST_F(PlotPointTest, MapsByTruncationAndDrawsTheSegmentFromTheLastPoint) {
    const ChartPoint start{100, 100};
    for (const MappingCase& mapping : MAPPING) {
        surface.FillRect(surface.Bounds(), WHITE, surface.Bounds());
        POINT point{static_cast<SHORT>(start.x), static_cast<SHORT>(start.y)};

        Plot(point, mapping.xValue, mapping.yValue);

        const std::string name = "plot-point-x" + std::to_string(mapping.xValue);
        EXPECT_EQ((ChartPoint{point.x, point.y}), mapping.pixel) << name;
        Surface expected(CHART_WIDTH, CHART_HEIGHT, WHITE);
        if (mapping.xValue > 0) DrawReferenceSegments(expected, {start, mapping.pixel});
        EXPECT_TRUE(SamePicture(surface, expected, name));
        EXPECT_EQ(platform::LiveObjectCount(), objectsBefore) << name;
    }
}

TEST_F(PlotPointTest, PointsChainIntoAPolyline) {
    POINT point{0, 0};
    Plot(point, 0.0f, 0.5f);
    Plot(point, 1.0f, 0.1f);
    Plot(point, 30.0f, 1.0f);
    Surface expected(CHART_WIDTH, CHART_HEIGHT, WHITE);
    DrawReferenceSegments(expected, {{37, 103}, {40, 169}, {132, 20}});
    EXPECT_TRUE(SamePicture(surface, expected, "plot-point-chain"));
    EXPECT_GT(CountPixels(surface, RED), 0);
}

TEST_F(PlotPointTest, CallerPenIsSelectedAgain) {
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    ASSERT_TRUE(pen);
    SelectObject(hdc, pen);
    POINT point{37, 185};
    Plot(point, 1.0f, 0.5f);
    EXPECT_EQ(SelectObject(hdc, GetStockObject(BLACK_PEN)), pen);
    EXPECT_TRUE(DeleteObject(pen));
    // The segment was red, not in the caller's pen.
    EXPECT_EQ(CountPixels(surface, platform::MakePixel(0, 0, 255)), 0);
    EXPECT_GT(CountPixels(surface, RED), 0);
}

}  // namespace
}  // namespace chart_test
