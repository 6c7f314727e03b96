// grelvian-series: runs one experiment with the engine the program uses and prints its means.
// Leans on the engine, on the kernel's GetTickCount so that an unseeded run seeds as the program
// does, with --png on the program's chart code and a headless window, and on the tools' shared
// command line and output writer. Exit status 2 on a command line it does not accept, 1 when an
// output cannot be written; one line on stderr.
#include <array>
#include <cstdio>
#include <string>

#include "classic/kernel.h"
#include "engine/generation.h"
#include "engine/random.h"
#include "platform/kernel/standard_descriptors.h"
#include "tools/common/output_file.h"
#include "tools/series/chart_png.h"
#include "tools/series/series_options.h"
#include "tools/series/series_output.h"

int main(int argc, char** argv) {
    platform::OpenClosedStandardDescriptors();
    SeriesOptions options;
    const std::vector<tools::Option> table = SeriesOptionTable(options);
    const int answered =
        tools::AnswerCommandLine(SERIES_TOOL, table, tools::ReadCommandLine(table, argc, argv));
    if (answered >= 0) return answered;

    const auto seed = options.seed.value_or(static_cast<std::uint16_t>(GetTickCount() & 0xFFFF));
    if (!options.seed) {
        // Printed so that a run seeded from the clock can be repeated.
        std::fprintf(stderr, "grelvian-series: seed %u\n", static_cast<unsigned>(seed));
    }
    SeedRandom(seed);
    std::array<float, GENERATION_COUNT> series{};
    RunExperiment(series, options.discard, options.mutationPercent, options.crossoverPercent);
    if (options.png) {
        const std::string title = "Mean fitness over " + std::to_string(GENERATION_COUNT) +
                                  " generations, discarding " + std::to_string(options.discard) +
                                  "%, mutation " + std::to_string(options.mutationPercent) +
                                  "%, crossover " + std::to_string(options.crossoverPercent) +
                                  "%, seed " + std::to_string(seed);
        const auto png = ChartPng(series, options.scale,
                                  {.software = tools::SoftwareName(SERIES_TOOL), .title = title});
        const std::string error =
            png ? tools::WriteOutputFile(
                      *options.png,
                      {reinterpret_cast<const char*>(png.Value().data()), png.Value().size()})
                : png.Reason();
        if (!error.empty()) {
            std::fprintf(stderr, "grelvian-series: cannot write the chart to %s: %s\n",
                         options.png->c_str(), error.c_str());
            return 1;
        }
        if (*options.png == "-") return 0;
    }
    return tools::FinishStandardOutput(
        SERIES_TOOL.name,
        SeriesText(series, options.csv ? SeriesFormat::CSV : SeriesFormat::PLAIN));
}
