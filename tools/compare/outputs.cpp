// Making each output: the chart (PNG or SVG), the heatmap, the alleles, the CSV.
#include "tools/compare/outputs.h"

#include "tools/compare/canvas.h"
#include "tools/compare/csv_table.h"
#include "tools/compare/grid_chart.h"
#include "tools/compare/line_chart.h"
#include "tools/compare/picture_texts.h"

namespace {

platform::Result<std::string> Chart(const CompareOptions& o,
                                    const std::vector<SettingSummary>& settings,
                                    PictureFormat format) {
    const Parameter varied = VariedParameter(o);
    const LineChartLayout layout =
        LayoutLineChart(o.width, o.height, settings, varied, o.autoYRange);
    const std::string title = PictureTitle("Mean fitness", settings.front(), SeedCount(o), varied);
    return RenderPicture(format, o.width, o.height, [&](cairo_t* cairo) {
        DrawLineChart(cairo, layout, settings, varied, title);
    });
}

platform::Result<std::string> GridPicture(const CompareOptions& o, const Grid& grid,
                                          const std::string& title, const std::string& path) {
    const GridLayout layout = LayoutGrid(o.width, o.height, grid);
    return RenderPicture(FormatOfName(path), o.width, o.height,
                         [&](cairo_t* cairo) { DrawGrid(cairo, layout, grid, title); });
}

}  // namespace

MadeOutputs MakeOutputs(const CompareOptions& o, const std::vector<SettingSummary>& settings) {
    MadeOutputs made;
    const Parameter varied = VariedParameter(o);
    auto add = [&](const char* option, const std::optional<std::string>& path, auto make) {
        if (!path || !made.error.empty()) return;
        platform::Result<std::string> bytes = make();
        if (!bytes) {
            made.error = std::string(option) + ": " + bytes.Reason();
            return;
        }
        made.outputs.push_back({option, *path, std::move(bytes.Value())});
    };
    add("--png", o.png, [&] { return Chart(o, settings, PictureFormat::PNG); });
    add("--svg", o.svg, [&] { return Chart(o, settings, PictureFormat::SVG); });
    add("--heatmap", o.heatmap, [&] {
        return GridPicture(o, HeatmapGrid(settings, varied),
                           PictureTitle("Mean fitness by " + std::string(ParameterName(varied)) +
                                            " and generation",
                                        settings.front(), SeedCount(o), varied),
                           *o.heatmap);
    });
    add("--alleles", o.alleles, [&] {
        // One setting: every parameter is named in the title.
        return GridPicture(o, AllelesGrid(settings.front()),
                           PictureTitle("Share of 1s at each gene position", settings.front(),
                                        SeedCount(o), std::nullopt),
                           *o.alleles);
    });
    add("--csv", o.csv, [&] { return platform::Result<std::string>::Success(CsvTable(settings)); });
    return made;
}
