// How fast the batch engine runs: per experiment on one core (seeds 1 on, discards 0, 30, 50 and
// 99, the program's percentages) as a ratio to the plain implementation, on each path, pinned to
// one core, the ratio taken within each round; and the whole landscape, every discard value 0 to
// 99 with 1000 seeds each, on every core, with the parallel efficiency against the same work on
// one core (the engine alone: bench-compare gives the tool's end to end).
// Leans on the batch engine and the plain implementation. Checks, before timing, that the batch
// engine gives the plain implementation's series bit for bit. The landscape's figures are the
// fastest of a few runs, since other work on the machine only ever adds time; the load average is
// printed beside them.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/machine_figures.h"
#include "bench/plain_experiment.h"
#include "bench/rounds.h"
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

std::vector<batch::Experiment> Seeds(int count, int discard) {
    std::vector<batch::Experiment> experiments;
    for (int seed = 1; seed <= count; ++seed) {
        experiments.push_back(
            {static_cast<std::uint16_t>(seed), static_cast<std::int16_t>(discard), 2, 100});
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
    const auto check = Seeds(50, 30);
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

    // One core: each round times the plain implementation on PLAIN_COUNT experiments and the
    // batch engine on BATCH_COUNT, back to back at the same discard, and takes their ratio per
    // experiment.
    constexpr int PLAIN_COUNT = 200;
    constexpr int BATCH_COUNT = 3000;
    constexpr int ROUNDS = 5;
    struct Line {
        const char* name;
        batch::Path path;
        bool wantOnes;
    };
    std::vector<Line> lines{{"portable", batch::Path::Portable, false}};
    if (batch::VectorPathAvailable()) {
        lines.push_back({"vector", batch::Path::Vector, false});
        lines.push_back({"vector, with ones", batch::Path::Vector, true});
    }
    {
        const bench::PinnedToOneCore pinned;
        std::printf(
            "\none core (core %d), batch engine over plain per experiment, median "
            "(min-max) of %d rounds (aim: at most 0.025):\n",
            pinned.Core(), ROUNDS);
        for (const int discard : {0, 30, 50, 99}) {
            const auto experiments = Seeds(BATCH_COUNT, discard);
            std::vector<double> plainMicroseconds;
            std::vector<std::vector<double>> ratios(lines.size());
            for (int round = 0; round < ROUNDS; ++round) {
                const auto runPlain = [&] {
                    for (int seed = 1; seed <= PLAIN_COUNT; ++seed) {
                        const auto series =
                            plain.Run(static_cast<std::uint16_t>(seed), discard, 2, 100);
                        asm volatile("" : : "r"(series.data()) : "memory");
                    }
                };
                const double plainSeconds = FastestSeconds(1, runPlain) / PLAIN_COUNT;
                plainMicroseconds.push_back(plainSeconds * 1e6);
                for (std::size_t line = 0; line < lines.size(); ++line) {
                    const double seconds =
                        BatchSeconds(experiments, 1, lines[line].path, lines[line].wantOnes, 1) /
                        BATCH_COUNT;
                    ratios[line].push_back(seconds / plainSeconds);
                }
            }
            std::printf("  discard %2d (plain %s us):", discard,
                        bench::Describe(bench::SpreadOf(plainMicroseconds), "%.0f").c_str());
            for (std::size_t line = 0; line < lines.size(); ++line) {
                std::printf("  %s %s", lines[line].name,
                            bench::Describe(bench::SpreadOf(ratios[line]), "%.4f").c_str());
            }
            std::printf("\n");
        }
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
    std::printf(
        "  the machine's own slowdown:     %5.2f (processor time of work that shares "
        "nothing, %u threads over one)\n",
        bench::AllCoreSlowdown(cores), cores);
    std::printf("\nload average at end: %s\n", bench::LoadAverage().c_str());
    return 0;
}
