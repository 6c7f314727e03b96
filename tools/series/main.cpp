// grelvian-series: runs one experiment with the engine the program uses and prints its means.
// Leans on the engine, and on the kernel's GetTickCount so that an unseeded run seeds as the
// program does, and with --png on the program's chart code and a headless window. Exit status 2
// on a command line it does not accept, 1 when the chart cannot be written; one line on stderr.
#include <array>
#include <cstdio>

#include "classic/kernel.h"
#include "engine/generation.h"
#include "engine/random.h"
#include "tools/series/chart_png.h"
#include "tools/series/series_options.h"
#include "tools/series/series_output.h"

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseSeriesOptions({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "grelvian-series: %s\n", parsed.error.c_str());
        return 2;
    }
    const SeriesOptions& options = parsed.options;
    if (options.help) {
        std::fputs(SeriesUsage().c_str(), stdout);
        return 0;
    }
    const auto seed = options.seed.value_or(static_cast<std::uint16_t>(GetTickCount() & 0xFFFF));
    if (!options.seed) {
        // Printed so that a run seeded from the clock can be repeated.
        std::fprintf(stderr, "seed %u\n", static_cast<unsigned>(seed));
    }
    SeedRandom(seed);
    std::array<float, GENERATION_COUNT> series{};
    RunExperiment(series, options.discard, options.mutationPercent, options.crossoverPercent);
    if (options.png) {
        const platform::Status saved = SaveChartPng(series, *options.png, options.scale);
        if (!saved) {
            std::fprintf(stderr, "grelvian-series: cannot write the chart to %s: %s\n",
                         options.png->c_str(), saved.Reason().c_str());
            return 1;
        }
    }
    WriteSeries(stdout, series, options.csv ? SeriesFormat::CSV : SeriesFormat::PLAIN);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
