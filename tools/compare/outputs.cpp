// Making each output: the chart (PNG or SVG), the heatmap, the alleles, the diversity, the CSV.
#include "tools/compare/outputs.h"

#include <cstdint>
#include <span>

#include "platform/raster/png_facts.h"
#include "tools/charts/chart_frame.h"
#include "tools/charts/chart_pictures.h"
#include "tools/charts/csv_table.h"
#include "tools/charts/svg_writer.h"
#include "tools/compare/liberation_fonts.h"
#include "tools/compare/png_painter.h"

namespace {

// The PNG with what it records besides its pixels: this tool, the picture's title, and the
// resolution at which it has its intended size.
platform::Result<std::string> WithFacts(const platform::Result<std::string>& png,
                                        const Picture& described) {
    if (!png) return png;
    const std::string& bytes = png.Value();
    const auto made = platform::WithPngFacts(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        {.software = tools::SoftwareName(COMPARE_TOOL),
         .title = described.title,
         .scale = DrawingScale(described.width, described.height)});
    if (!made) return platform::Result<std::string>::Failure(made.Reason());
    return platform::Result<std::string>::Success({made.Value().begin(), made.Value().end()});
}

}  // namespace

MadeOutputs MakeOutputs(const CompareOptions& o, const std::vector<SettingSummary>& settings) {
    MadeOutputs made;
    // The fonts only for a picture: a CSV alone needs no fontconfig.
    std::unique_ptr<LiberationFonts> fonts;
    std::string fontsMissing;
    if (o.png || o.svg || o.heatmap || o.alleles || o.diversity) {
        auto found = LiberationFonts::Find();
        if (found) {
            fonts = std::move(found.Value());
        } else {
            fontsMissing = found.Reason();
        }
    }
    auto add = [&](const char* option, const std::optional<std::string>& path, auto make) {
        if (!path || !made.error.empty()) return;
        platform::Result<std::string> bytes = make();
        if (!bytes) {
            made.error = std::string(option) + ": " + bytes.Reason();
            return;
        }
        made.outputs.push_back({option, *path, std::move(bytes.Value())});
    };
    auto picture = [&](ChartKind kind, bool svg) -> platform::Result<std::string> {
        if (!fonts) return platform::Result<std::string>::Failure(fontsMissing);
        const Picture described = ChartPicture(kind, o, settings, fonts->Metrics());
        if (svg) return platform::Result<std::string>::Success(WriteSvg(described));
        return WithFacts(PaintPng(described, *fonts), described);
    };
    add("--png", o.png, [&] { return picture(ChartKind::MEANS, false); });
    add("--svg", o.svg, [&] { return picture(ChartKind::MEANS, true); });
    add("--heatmap", o.heatmap, [&] { return picture(ChartKind::HEATMAP, NamesSvg(*o.heatmap)); });
    add("--alleles", o.alleles, [&] { return picture(ChartKind::ALLELES, NamesSvg(*o.alleles)); });
    add("--diversity", o.diversity,
        [&] { return picture(ChartKind::DIVERSITY, NamesSvg(*o.diversity)); });
    add("--csv", o.csv, [&] {
        return platform::Result<std::string>::Success(
            CsvTable(settings, o.alleles ? CsvForm::ALLELES : CsvForm::MEANS));
    });
    return made;
}
