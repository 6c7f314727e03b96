// Making each output: the chart (PNG or SVG), the heatmap, the alleles, the diversity, the CSV.
#include "tools/compare/outputs.h"

#include <cstdint>
#include <future>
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

std::launch Threads(const CompareOptions& o) {
    return o.jobs == 1 ? std::launch::deferred : std::launch::async;
}

}  // namespace

std::shared_future<FoundFonts> LookUpFonts(const CompareOptions& o) {
    if (!o.png && !o.svg && !o.heatmap && !o.alleles && !o.diversity) return {};
    return std::async(Threads(o), [] { return LiberationFonts::Find(); }).share();
}

MadeOutputs MakeOutputs(const CompareOptions& o, const std::vector<SettingSummary>& settings,
                        std::shared_future<FoundFonts> fonts) {
    using Made = platform::Result<std::string>;
    const unsigned threads = o.jobs != 0 ? o.jobs : batch::AvailableCores();
    auto picture = [&](ChartKind kind, bool svg) -> Made {
        const FoundFonts& found = fonts.get();
        if (!found) return Made::Failure(found.Reason());
        const Picture described = ChartPicture(kind, o, settings, found.Value()->Metrics());
        if (svg) return Made::Success(WriteSvg(described));
        return WithFacts(PaintPng(described, *found.Value(), threads), described);
    };
    // Each output on a thread of its own; the first that fails, in this order, is the error.
    struct Making {
        const char* option;
        std::string path;
        std::future<Made> bytes;
    };
    std::vector<Making> making;
    auto add = [&](const char* option, const std::optional<std::string>& path, auto make) {
        if (path) making.push_back({option, *path, std::async(Threads(o), make)});
    };
    add("--png", o.png, [&] { return picture(ChartKind::MEANS, false); });
    add("--svg", o.svg, [&] { return picture(ChartKind::MEANS, true); });
    add("--heatmap", o.heatmap, [&] { return picture(ChartKind::HEATMAP, NamesSvg(*o.heatmap)); });
    add("--alleles", o.alleles, [&] { return picture(ChartKind::ALLELES, NamesSvg(*o.alleles)); });
    add("--diversity", o.diversity,
        [&] { return picture(ChartKind::DIVERSITY, NamesSvg(*o.diversity)); });
    add("--csv", o.csv, [&] {
        return Made::Success(CsvTable(settings, o.alleles ? CsvForm::ALLELES : CsvForm::MEANS));
    });
    MadeOutputs made;
    for (Making& output : making) {
        // Once one has failed, the others are only waited for (an output on a thread of its own
        // is, as its future goes).
        if (!made.error.empty()) continue;
        Made bytes = output.bytes.get();
        if (!bytes) {
            made.error = std::string(output.option) + ": " + bytes.Reason();
            made.outputs.clear();
            continue;
        }
        made.outputs.push_back({output.option, std::move(output.path), std::move(bytes.Value())});
    }
    return made;
}
