// The chart's cost: a full refresh (erase, axes, labels, titles and all 60 points) and one
// incremental segment, on a real static chart window of the headless window system, with the
// glyph cache warm; and whether any font file is opened once the faces have been used.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "chart/chart_area.h"
#include "chart/series_plot.h"
#include "engine/random.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/raster/font.h"

namespace {

struct ChartWindow {
    platform::headless::Session session;
    HWND popup{};
    HWND chart{};

    ChartWindow() {
        popup = CreateWindow("static", "", WS_POPUP | WS_VISIBLE, 0, 0, CHART_WIDTH, CHART_HEIGHT,
                             HWND{}, HMENU{}, HINSTANCE(1), nullptr);
        chart = CreateWindow("static", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT, 0, 0, CHART_WIDTH,
                             CHART_HEIGHT, popup, HMENU(WORD{IDC_CHART}), HINSTANCE(1), nullptr);
        SeedRandom(1);
        RunExperiment(fitnessSeries, 30, 2, 100);
        SetPlottedCount(GENERATION_COUNT);
        RefreshChart(chart, 1);  // warms the faces and the glyph cache
    }
};

void FullRefresh(benchmark::State& state) {
    ChartWindow window;
    const int opened = platform::FontFilesOpened();
    for (auto _ : state) {
        RefreshChart(window.chart, 1);
    }
    state.counters["font_files_opened"] = platform::FontFilesOpened() - opened;
}
BENCHMARK(FullRefresh)->Unit(benchmark::kMicrosecond);

void IncrementalSegment(benchmark::State& state) {
    ChartWindow window;
    for (auto _ : state) {
        SetPlottedCount(30);
        RefreshChart(window.chart, 0);
    }
}
BENCHMARK(IncrementalSegment)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
