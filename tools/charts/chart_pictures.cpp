// Choosing the layout for each kind of picture.
#include "tools/charts/chart_pictures.h"

#include "tools/charts/grid_chart.h"
#include "tools/charts/line_chart.h"
#include "tools/charts/svg_writer.h"

// Turns a kind of picture into a picture description or SVG text. Names are matched exactly, case
// included, and an unknown one gives no kind. ChartPicture takes the varied parameter and the seed
// count from the settings, builds a grid or line chart from the summaries, then lays it out and
// draws it; ChartSvg passes that same picture to the SVG writer, so both forms come from one
// description.
std::optional<ChartKind> ChartKindNamed(std::string_view name) {
    if (name == "means") return ChartKind::MEANS;
    if (name == "heatmap") return ChartKind::HEATMAP;
    if (name == "alleles") return ChartKind::ALLELES;
    if (name == "diversity") return ChartKind::DIVERSITY;
    return std::nullopt;
}

Picture ChartPicture(ChartKind kind, const ChartSettings& settings,
                     std::span<const SettingSummary> summaries, const FontMetrics& fonts) {
    const Parameter varied = VariedParameter(settings);
    const int seeds = SeedCount(settings);
    // Two kinds share the grid path and the others the line chart below, where only the means take
    // the autoYRange setting.
    if (kind == ChartKind::HEATMAP || kind == ChartKind::ALLELES) {
        const Grid grid = kind == ChartKind::HEATMAP ? HeatmapGrid(summaries, varied, seeds)
                                                     : AllelesGrid(summaries, varied, seeds);
        return DrawGrid(LayoutGrid(settings.width, settings.height, grid, fonts), grid, fonts);
    }
    const LineChart chart = kind == ChartKind::DIVERSITY
                                ? DiversityChart(summaries, varied, seeds)
                                : MeansChart(summaries, varied, seeds, settings.autoYRange);
    return DrawLineChart(LayoutLineChart(settings.width, settings.height, chart, fonts), chart,
                         fonts);
}

std::string ChartSvg(ChartKind kind, const ChartSettings& settings,
                     std::span<const SettingSummary> summaries, const FontMetrics& fonts) {
    return WriteSvg(ChartPicture(kind, settings, summaries, fonts));
}
