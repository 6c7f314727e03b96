// How long the chart's text takes to draw once its glyphs are cached: the two titles and the
// twelve tick labels, each font opened before it is used as the chart code makes and deletes its
// fonts around every drawing. Beside it, the same text with every glyph rendered anew by
// FreeType, the cost the cache saves. Leans on the font services and Google Benchmark; fails the
// warm run when it opens a font file.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string_view>

#include "chart/chart_area.h"
#include "platform/raster/font.h"
#include "platform/raster/font_lookup.h"
#include "platform/raster/font_outline.h"

namespace {

using platform::FontRequest;
using platform::OpenFont;
using platform::Surface;

constexpr std::array<std::string_view, 6> X_LABELS = {"0", "12", "24", "36", "48", "60"};
constexpr std::array<std::string_view, 6> Y_LABELS = {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"};
constexpr std::string_view X_TITLE = "Generations";
constexpr std::string_view Y_TITLE = "Mean Fitness";
constexpr platform::Pixel BLACK = 0x000000;

// The chart control's text, placed as the chart places it in its 256 x 220 control.
void DrawChartText(Surface& surface) {
    const platform::Rect clip = surface.Bounds();
    const auto turned = OpenFont({"Arial", -9, 400, false, 2700});
    const int titleHeight = turned->Measure(Y_TITLE).height;
    turned->Draw(surface, titleHeight + 2, 55, Y_TITLE, BLACK, clip);
    const auto upright = OpenFont({"Arial", -9, 400, false, 0});
    upright->Draw(surface, 228 - upright->Measure(X_TITLE).width, 207, X_TITLE, BLACK, clip);
    constexpr std::array<int, 6> X_TICKS = {37, 75, 113, 152, 190, 228};
    constexpr std::array<int, 6> Y_TICKS = {185, 152, 119, 86, 53, 20};
    for (std::size_t i = 0; i < X_LABELS.size(); ++i) {
        upright->Draw(surface, X_TICKS[i] - 4, 191, X_LABELS[i], BLACK, clip);
        const int width = upright->Measure(Y_LABELS[i]).width;
        upright->Draw(surface, 37 - width - 7, Y_TICKS[i] - 4, Y_LABELS[i], BLACK, clip);
    }
}

void WarmChartText(benchmark::State& state) {
    Surface surface(CHART_WIDTH, CHART_HEIGHT, 0xFFFFFF);
    DrawChartText(surface);
    const int opened = platform::FontFilesOpened();
    for (auto _ : state) {
        DrawChartText(surface);
        benchmark::DoNotOptimize(surface.Pixels().data());
    }
    if (platform::FontFilesOpened() != opened)
        state.SkipWithError("warm chart text opened a font file");
    state.counters["files opened"] = platform::FontFilesOpened() - opened;
}
BENCHMARK(WarmChartText);

// Every glyph of the chart's text rendered by FreeType, as the first drawing does.
void UncachedGlyphs(benchmark::State& state) {
    const auto candidates = platform::FindFaceCandidates("Arial", 400, false);
    if (candidates.empty()) {
        state.SkipWithError("no face for Arial");
        return;
    }
    const auto face = platform::OpenFaceFile(candidates.front().location);
    if (!face) {
        state.SkipWithError(face.Reason().c_str());
        return;
    }
    auto glyphs = platform::MakeOutlineGlyphs(face.Value(), {-9, false, false});
    if (!glyphs) {
        state.SkipWithError(glyphs.Reason().c_str());
        return;
    }
    const auto& source = *glyphs.Value();
    for (auto _ : state) {
        auto render = [&](std::string_view text) {
            for (const char character : text) {
                benchmark::DoNotOptimize(
                    source.RenderUpright(static_cast<unsigned char>(character)));
            }
        };
        render(X_TITLE);
        render(Y_TITLE);
        for (const auto label : X_LABELS) render(label);
        for (const auto label : Y_LABELS) render(label);
    }
}
BENCHMARK(UncachedGlyphs);

}  // namespace

BENCHMARK_MAIN();
