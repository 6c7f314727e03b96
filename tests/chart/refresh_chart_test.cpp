// The chart refreshed in a real white "static" control, a child of a grey popup, through the
// headless window system: what a full refresh shows for each count of points, what one
// incremental refresh adds, the null window, and the chart of the worked experiment. Every
// refresh must hand back its context and leave no pen behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "chart/series_plot.h"
#include "engine/random.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/gdi/context.h"
#include "tests/chart/chart_pictures.h"

namespace chart_test {
namespace {

// Where the chart stands in its parent, so that a context with the wrong origin shows.
constexpr Rect CHART_IN_PARENT{20, 25, 20 + CHART_WIDTH, 25 + CHART_HEIGHT};
constexpr Pixel GREY = platform::MakePixel(128, 128, 128);

// A series whose pixels are easy to know: element g is (n + 0.5) / 165 with a zigzag of n from 0
// to 164, so it lies n pixels above the x axis whatever the rounding of the scale; generation g
// lies 191 * g / 60 pixels (integer division) right of the y axis.
int RowsUp(int generation) { return generation * 53 % 165; }

std::vector<ChartPoint> SeriesPoints(int count) {
    std::vector<ChartPoint> points;
    for (int g = 0; g < count; ++g) points.push_back({37 + 191 * g / 60, 185 - RowsUp(g)});
    return points;
}

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class RefreshChartTest : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = ParentProc;
        windowClass.hbrBackground = GetStockObject(GRAY_BRUSH);
        windowClass.lpszClassName = "ChartTestParent";
        ASSERT_TRUE(RegisterClass(&windowClass));
        parent = CreateWindow("ChartTestParent", "Chart test", WS_POPUP | WS_VISIBLE, 100, 100, 300,
                              270, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        ASSERT_TRUE(parent);
        chart = CreateWindow("static", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT,
                             CHART_IN_PARENT.left, CHART_IN_PARENT.top, CHART_WIDTH, CHART_HEIGHT,
                             parent, HMENU{static_cast<WORD>(IDC_CHART)}, HINSTANCE{}, nullptr);
        ASSERT_TRUE(chart);
        UpdateWindow(parent);
        ASSERT_EQ(CountPixels(Chart(), WHITE), CHART_WIDTH * CHART_HEIGHT);
        ASSERT_EQ(session.Snapshot(parent).At(5, 5), GREY);

        for (int g = 0; g < GENERATION_COUNT; ++g) {
            fitnessSeries[g] = (static_cast<float>(RowsUp(g)) + 0.5f) / 165.0f;
        }
        ResetChartState();
        contextsBefore = platform::LiveContextCount();
        objectsBefore = platform::LiveObjectCount();
    }

    // A refresh as the program asks for it, checked for what it must hand back.
    void Refresh(SHORT full) {
        RefreshChart(chart, full);
        EXPECT_EQ(platform::LiveContextCount(), contextsBefore) << "a context was not released";
        EXPECT_EQ(platform::LiveObjectCount(), objectsBefore) << "a drawing object was left";
    }

    void ShowFull(int count) {
        SetPlottedCount(static_cast<SHORT>(count));
        Refresh(1);
    }

    Surface Chart() const { return CopyArea(session.Snapshot(parent), CHART_IN_PARENT); }
    ChartPoint Last() const { return {lastPoint.x, lastPoint.y}; }

    platform::headless::Session session;
    HWND parent;
    HWND chart;
    int contextsBefore = 0;
    int objectsBefore = 0;
};

TEST_F(RefreshChartTest, NullWindowDrawsNothingAndCountsNothing) {
    ShowFull(5);
    const Surface before = session.Snapshot(parent);
    const ChartPoint lastBefore = Last();
    for (const SHORT full : {SHORT{1}, SHORT{0}}) {
        RefreshChart(HWND{}, full);
        EXPECT_EQ(plottedCount, 5) << "full " << full;
        EXPECT_EQ(Last(), lastBefore) << "full " << full;
        EXPECT_TRUE(SamePicture(session.Snapshot(parent), before, "refresh-null"));
        EXPECT_EQ(platform::LiveContextCount(), contextsBefore);
    }
}

TEST_F(RefreshChartTest, FullRefreshWithNoPointsWipesTheChartWhite) {
    ShowFull(60);
    ASSERT_GT(CountPixels(Chart(), RED), 0);
    ShowFull(0);
    EXPECT_TRUE(SamePicture(Chart(), ReferenceChart({}), "refresh-full-0"));
    EXPECT_EQ(plottedCount, 0);
}

TEST_F(RefreshChartTest, FullRefreshWithOnePointShowsTheAxesAlone) {
    ShowFull(1);
    const Surface shown = Chart();
    EXPECT_TRUE(SamePicture(shown, ReferenceChart(SeriesPoints(1)), "refresh-full-1"));
    EXPECT_EQ(CountPixels(shown, RED), 0);
    EXPECT_EQ(Last(), SeriesPoints(1)[0]);
    EXPECT_EQ(plottedCount, 1);
}

TEST_F(RefreshChartTest, FullRefreshWithAllPointsDrawsFiftyNineSegmentsInsideTheChart) {
    const Surface parentBefore = session.Snapshot(parent);
    ShowFull(60);
    const auto points = SeriesPoints(60);
    ASSERT_EQ(points.back(), (ChartPoint{224, 185 - RowsUp(59)}));
    EXPECT_TRUE(SamePicture(Chart(), ReferenceChart(points), "refresh-full-60"));
    EXPECT_EQ(Last(), points.back());

    // Nothing of the parent outside the chart changed.
    Surface outside = session.Snapshot(parent);
    Surface outsideBefore = parentBefore;
    outside.FillRect(CHART_IN_PARENT, WHITE, outside.Bounds());
    outsideBefore.FillRect(CHART_IN_PARENT, WHITE, outsideBefore.Bounds());
    EXPECT_TRUE(SamePicture(outside, outsideBefore, "refresh-full-60-parent"));
}

// A repaint in the middle of the animation shows k points; the next tick continues from the last
// of them, so that the chart is the same as if k + 1 had been shown in one go.
class IncrementalRefreshTest : public RefreshChartTest, public testing::WithParamInterface<int> {};

TEST_P(IncrementalRefreshTest, AddsExactlyTheSegmentToTheNextPoint) {
    const int k = GetParam();
    const auto points = SeriesPoints(k + 1);
    lastPoint = {3, 3};  // the full refresh must set it again
    ShowFull(k);
    const Surface before = Chart();

    Refresh(0);

    EXPECT_EQ(plottedCount, k + 1);
    EXPECT_EQ(Last(), points[k]);
    Surface expected = before;
    DrawReferenceSegments(expected, {points[k - 1], points[k]});
    const std::string name = "refresh-incremental-" + std::to_string(k);
    EXPECT_TRUE(SamePicture(Chart(), expected, name));
    EXPECT_TRUE(SamePicture(Chart(), ReferenceChart(points), name + "-as-full"));
}

INSTANTIATE_TEST_SUITE_P(Counts, IncrementalRefreshTest, testing::Values(1, 2, 30, 59));

TEST_F(RefreshChartTest, AnimationFromThePlotToTheLastPointEndsAsTheFullChart) {
    ShowFull(1);
    for (int tick = 1; tick < GENERATION_COUNT; ++tick) Refresh(0);
    EXPECT_EQ(plottedCount, GENERATION_COUNT);
    EXPECT_TRUE(SamePicture(Chart(), ReferenceChart(SeriesPoints(60)), "refresh-animation"));
}

TEST_F(RefreshChartTest, IncrementalRefreshOfPointZeroOnlyStartsTheLine) {
    ShowFull(0);
    Refresh(0);
    EXPECT_EQ(plottedCount, 1);
    EXPECT_EQ(Last(), SeriesPoints(1)[0]);
    EXPECT_EQ(CountPixels(Chart(), WHITE), CHART_WIDTH * CHART_HEIGHT);
}

TEST_F(RefreshChartTest, IncrementalRefreshPastTheLastPointDrawsNothing) {
    ShowFull(60);
    const Surface before = Chart();
    const ChartPoint lastBefore = Last();
    Refresh(0);
    EXPECT_TRUE(SamePicture(Chart(), before, "refresh-incremental-60"));
    EXPECT_EQ(Last(), lastBefore);
}

TEST_F(RefreshChartTest, WorkedExperimentIsDrawnWhereItsMeansMap) {
    SeedRandom(1);
    RunExperiment(fitnessSeries, 30, 2, 100);
    ASSERT_FLOAT_EQ(fitnessSeries[0], 0.504701972f);
    ASSERT_FLOAT_EQ(fitnessSeries[59], 0.955350637f);

    ShowFull(60);

    // Means 0.5047, 0.6300, 0.6970 and 0.9554 lie 83, 103, 114 and 157 pixels above the axis.
    std::vector<ChartPoint> points;
    for (int g = 0; g < GENERATION_COUNT; ++g) {
        points.push_back({37 + 191 * g / 60, 185 - static_cast<int>(165.0 * fitnessSeries[g])});
    }
    EXPECT_EQ(points[0], (ChartPoint{37, 102}));
    EXPECT_EQ(points[1], (ChartPoint{40, 82}));
    EXPECT_EQ(points[2], (ChartPoint{43, 71}));
    EXPECT_EQ(points[59], (ChartPoint{224, 28}));

    const Surface shown = Chart();
    for (const ChartPoint& point : points) {
        EXPECT_EQ(shown.At(point.x, point.y), RED) << "(" << point.x << ", " << point.y << ")";
    }
    EXPECT_TRUE(SamePicture(shown, ReferenceChart(points), "refresh-worked-experiment"));
}

}  // namespace
}  // namespace chart_test
