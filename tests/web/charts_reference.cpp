// The desktop's results that the page's charts module is fed in the charts test: for settings
// given as grelvian-compare options, the experiments the charts session lists (a 32-bit count,
// then 8 bytes each) and the native batch engine's results with the counts of 1s (1200 bytes
// each), in the machine's byte order, which is little-endian like WebAssembly's.
// Leans on the charts session (for the list), the fonts it needs and the batch engine.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/batch/batch_engine.h"
#include "tools/charts/chart_session.h"
#include "tools/compare/liberation_fonts.h"

int main(int argc, char** argv) {
    const auto fonts = LiberationFonts::Find();
    if (!fonts) {
        std::fprintf(stderr, "charts-reference: %s\n", fonts.Reason().c_str());
        return 1;
    }
    ChartSession session(fonts.Value()->Metrics());
    if (const std::string error =
            session.Configure(std::vector<std::string>(argv + 1, argv + argc));
        !error.empty()) {
        std::fprintf(stderr, "charts-reference: %s\n", error.c_str());
        return 2;
    }
    const std::vector<batch::Experiment>& experiments = session.Experiments();
    std::vector<batch::ExperimentResult> results(experiments.size());
    batch::BatchOptions options;
    options.wantOnes = true;
    if (!batch::RunBatch(experiments, results, options)) return 1;
    const auto count = static_cast<std::uint32_t>(experiments.size());
    const bool written =
        std::fwrite(&count, sizeof count, 1, stdout) == 1 &&
        std::fwrite(experiments.data(), sizeof experiments[0], count, stdout) == count &&
        std::fwrite(results.data(), sizeof results[0], count, stdout) == count;
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
