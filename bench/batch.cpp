// How fast the batch engine runs: per experiment on one core (seeds 1 on, discard 30, the
// program's percentages) beside the plain implementation, on each path; and the whole landscape,
// every discard value 0 to 99 with 1000 seeds each, on every core, with the parallel efficiency
// against the same work on one core.
// Leans on the batch engine and the plain implementation. Checks, before timing, that the batch
// engine gives the plain implementation's series bit for bit. Each figure is the fastest of a few
// runs, since other work on the machine only ever adds time; the load average is printed beside
// them.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/machine_figures.h"
#include "bench/plain_experiment.h"
#include "engine/batch/batch_engine.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Work>
double FastestSeconds(int runs, Work work) {
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

std::vector<batch::Experiment> SeedsAtDiscard30(int count) {
    std::vector<batch::Experiment> experiments;
    for (int seed = 1; seed <= count; ++seed) {
        experiments.push_back({static_cast<std::uint16_t>(seed), 30, 2, 100});
    }
    return experiments;
}

double BatchSeconds(const std::vector<batch::Experiment>& experiments, unsigned jobs,
                    batch::Path path, bool wantOnes, int runs) {
    std::vector<batch::ExperimentResult> results(experiments.size());
    batch::BatchOptions options;
    options.jobs = jobs;
    options.path = path;
    options.wantOnes = wantOnes;
    return FastestSeconds(runs, [&] { batch::RunBatch(experiments, results, options); });
}

}  // namespace

int main() {
    std::printf("load average at start: %s\n", bench::LoadAverage().c_str());
    const auto check = SeedsAtDiscard30(50);
    std::vector<batch::ExperimentResult> results(check.size());
    batch::RunBatch(check, results, {});
    bench::PlainExperiment plain;
    for (std::size_t index = 0; index < check.size(); ++index) {
        const auto series = plain.Run(check[index].seed, 30, 2, 100);
        if (std::memcmp(series.data(), results[index].means.data(), sizeof series) != 0) {
            std::fprintf(stderr, "the batch engine and the plain implementation disagree\n");
            return 1;
        }
    }

    constexpr int PLAIN_COUNT = 300;
    const double plainSeconds = FastestSeconds(5, [&] {
        for (int seed = 1; seed <= PLAIN_COUNT; ++seed) {
            const auto series = plain.Run(static_cast<std::uint16_t>(seed), 30, 2, 100);
            asm volatile("" : : "r"(series.data()) : "memory");
        }
    });
    const double plainMicroseconds = plainSeconds / PLAIN_COUNT * 1e6;
    std::printf("\nplain implementation:            %7.2f us per experiment\n", plainMicroseconds);

    constexpr int BATCH_COUNT = 5000;
    const auto experiments = SeedsAtDiscard30(BATCH_COUNT);
    struct Line {
        const char* name;
        batch::Path path;
        bool wantOnes;
    };
    std::vector<Line> lines{{"portable path", batch::Path::Portable, false},
                            {"portable path, with ones", batch::Path::Portable, true}};
    if (batch::VectorPathAvailable()) {
        lines.push_back({"vector path", batch::Path::Vector, false});
        lines.push_back({"vector path, with ones", batch::Path::Vector, true});
    }
    for (const auto& line : lines) {
        const double microseconds =
            BatchSeconds(experiments, 1, line.path, line.wantOnes, 5) / BATCH_COUNT * 1e6;
        std::printf("batch, one core, %-24s %7.2f us per experiment (%.3f of plain)\n", line.name,
                    microseconds, microseconds / plainMicroseconds);
    }

    std::vector<batch::Experiment> landscape;
    for (std::int16_t discard = 0; discard < 100; ++discard) {
        for (int seed = 1; seed <= 1000; ++seed) {
            landscape.push_back({static_cast<std::uint16_t>(seed), discard, 2, 100});
        }
    }
    const unsigned cores = batch::AvailableCores();
    const double oneCore = BatchSeconds(landscape, 1, batch::Path::Automatic, false, 2);
    const double processorBefore = bench::ProcessorSeconds();
    const double allCores = BatchSeconds(landscape, cores, batch::Path::Automatic, false, 5);
    // Processor time per run over wall time: how many cores the runs really had. On a busy machine
    // it falls short of the core count, and the efficiency with it.
    const double coresHad = (bench::ProcessorSeconds() - processorBefore) / 5 / allCores;
    const double allCoresOnes = BatchSeconds(landscape, cores, batch::Path::Automatic, true, 5);
    std::printf("\n100 discards x 1000 seeds (%zu experiments):\n", landscape.size());
    std::printf("  one core:                      %7.3f s\n", oneCore);
    std::printf("  %2u cores:                      %7.3f s (parallel efficiency %.2f)\n", cores,
                allCores, oneCore / (cores * allCores));
    std::printf("  %2u cores, with ones:           %7.3f s\n", cores, allCoresOnes);
    std::printf("  cores the runs had on average:  %5.1f of %u (efficiency on those %.2f)\n",
                coresHad, cores, oneCore / (coresHad * allCores));
    std::printf("\nload average at end: %s\n", bench::LoadAverage().c_str());
    return 0;
}
