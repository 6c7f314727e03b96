// How fast one experiment runs (seed 1, discard 30, the program's percentages), beside two
// yardsticks: a plain, direct implementation of the same steps, and the bound set by the
// generator itself. When every draw waits for the state the previous one left, an experiment can
// never take less than (generator steps) x (latency of one 32-bit multiply-add); that latency is
// measured here with a dependent chain of the same multiply-add. The engine computes a child's
// mutation states ahead of the draws, so its breeding alone may run below that bound. Then where
// the engine's time goes, step by step.
// Leans on the engine and Google Benchmark. Checks, before timing, that the plain implementation
// gives the engine's series bit for bit, so that the comparison is between equal work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/plain_experiment.h"
#include "engine/generation.h"
#include "engine/population.h"
#include "engine/random.h"

namespace {

constexpr std::uint16_t SEED = 1;
constexpr std::int16_t DISCARD = 30;
constexpr std::int16_t MUTATION_PERCENT = 2;
constexpr std::int16_t CROSSOVER_PERCENT = 100;

constexpr std::uint32_t MULTIPLIER = bench::MULTIPLIER;
constexpr std::uint32_t INCREMENT = bench::INCREMENT;
using bench::PlainExperiment;

std::array<float, GENERATION_COUNT> EngineSeries() {
    std::array<float, GENERATION_COUNT> series{};
    SeedRandom(SEED);
    RunExperiment(series, DISCARD, MUTATION_PERCENT, CROSSOVER_PERCENT);
    return series;
}

// The generator values one experiment consumes: the steps from the seed to the final state.
long long ExperimentSteps() {
    EngineSeries();
    std::uint32_t state = SEED;
    long long steps = 0;
    while (state != randomState) {
        state = state * MULTIPLIER + INCREMENT;
        ++steps;
    }
    return steps;
}

long long experimentSteps = 0;

// Each figure is the fastest of several repetitions: other work on the machine only ever adds time.
void Fastest(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMicrosecond)->Repetitions(7);
    benchmark->ComputeStatistics("min", [](const std::vector<double>& times) {
        return *std::min_element(times.begin(), times.end());
    });
}

void EngineExperiment(benchmark::State& state) {
    std::array<float, GENERATION_COUNT> series{};
    for (auto _ : state) {
        SeedRandom(SEED);
        RunExperiment(series, DISCARD, MUTATION_PERCENT, CROSSOVER_PERCENT);
        benchmark::DoNotOptimize(series.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(EngineExperiment)->Apply(Fastest);

void PlainReference(benchmark::State& state) {
    PlainExperiment plain;
    for (auto _ : state) {
        auto series = plain.Run(SEED, DISCARD, MUTATION_PERCENT, CROSSOVER_PERCENT);
        benchmark::DoNotOptimize(series.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainReference)->Apply(Fastest);

// As many dependent multiply-adds as an experiment has generator steps; the empty asm keeps the
// compiler from merging or reordering the steps, without adding an instruction.
void MultiplyAddChain(benchmark::State& state) {
    std::uint32_t value = SEED;
    for (auto _ : state) {
        for (long long step = 0; step < experimentSteps; ++step) {
            value = value * MULTIPLIER + INCREMENT;
            asm volatile("" : "+r"(value));
        }
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(MultiplyAddChain)->Apply(Fastest);

// Where an experiment's time goes: each step of the generation cycle timed on its own through a
// whole experiment, the fastest of many experiments for each. The clock's own cost, a few tens of
// nanoseconds per reading, is part of every figure.
struct StepTimes {
    double evaluation = 0;
    double ranking = 0;
    double breeding = 0;
    double mean = 0;
};

StepTimes FastestStepTimes() {
    using Clock = std::chrono::steady_clock;
    const auto micro = [](Clock::duration span) {
        return std::chrono::duration<double, std::micro>(span).count();
    };
    StepTimes fastest{1e30, 1e30, 1e30, 1e30};
    for (int repetition = 0; repetition < 200; ++repetition) {
        StepTimes total;
        SeedRandom(SEED);
        fitnessValueScale = 65536;
        InitPopulation();
        float sum = 0;
        for (int generation = 0; generation < GENERATION_COUNT; ++generation) {
            const auto start = Clock::now();
            EvaluatePopulation();
            const auto evaluated = Clock::now();
            RankPopulation();
            const auto ranked = Clock::now();
            BreedPopulation(DISCARD, MUTATION_PERCENT, CROSSOVER_PERCENT);
            const auto bred = Clock::now();
            sum += MeanFitness();
            const auto averaged = Clock::now();
            total.evaluation += micro(evaluated - start);
            total.ranking += micro(ranked - evaluated);
            total.breeding += micro(bred - ranked);
            total.mean += micro(averaged - bred);
        }
        benchmark::DoNotOptimize(sum);
        fastest.evaluation = std::min(fastest.evaluation, total.evaluation);
        fastest.ranking = std::min(fastest.ranking, total.ranking);
        fastest.breeding = std::min(fastest.breeding, total.breeding);
        fastest.mean = std::min(fastest.mean, total.mean);
    }
    return fastest;
}

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.aggregate_name == "min") {
                microseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> microseconds;
};

}  // namespace

int main(int argc, char** argv) {
    PlainExperiment plain;
    const auto reference = plain.Run(SEED, DISCARD, MUTATION_PERCENT, CROSSOVER_PERCENT);
    const auto engine = EngineSeries();
    if (std::memcmp(reference.data(), engine.data(), sizeof reference) != 0) {
        std::fprintf(stderr,
                     "the plain implementation and the engine disagree; nothing to compare\n");
        return 1;
    }
    experimentSteps = ExperimentSteps();

    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double engineTime = reporter.microseconds["EngineExperiment"];
    const double plainTime = reporter.microseconds["PlainReference"];
    const double chainTime = reporter.microseconds["MultiplyAddChain"];
    if (engineTime == 0 || plainTime == 0 || chainTime == 0) {
        return 0;  // a filter left some of them out
    }
    std::printf("\ngenerator steps per experiment:   %lld\n", experimentSteps);
    std::printf("multiply-add latency:             %.3f ns\n", chainTime * 1000 / experimentSteps);
    std::printf("chain bound:                      %.1f us\n", chainTime);
    std::printf("engine:                           %.1f us per experiment (%.2f x the bound)\n",
                engineTime, engineTime / chainTime);
    std::printf("plain implementation:             %.1f us per experiment (%.2f x the bound)\n",
                plainTime, plainTime / chainTime);
    const StepTimes steps = FastestStepTimes();
    std::printf(
        "engine steps per experiment:      evaluation %.1f us, ranking %.1f us, breeding "
        "%.1f us (%.2f x the bound), mean %.1f us\n",
        steps.evaluation, steps.ranking, steps.breeding, steps.breeding / chainTime, steps.mean);
    return 0;
}
