// Seeding and running exactly as grelvian-series does, so that the numbers are the tool's.
#include "python/single_runs.h"

#include <algorithm>
#include <array>

#include "engine/generation.h"
#include "engine/population.h"
#include "engine/random.h"

namespace pysingle {

// Copies the engine's float means into doubles; widening a float is exact, so Python sees the very
// values the run produced.
py::array_t<double> Series(const pyarguments::SingleRun& run) {
    SeedRandom(run.seed);
    // The engine writes into this local array, and the Python array is made only after the run has
    // ended.
    std::array<float, GENERATION_COUNT> series{};
    RunExperiment(series, run.discard, run.mutation, run.crossover);
    py::array_t<double> means(GENERATION_COUNT);
    std::copy(series.begin(), series.end(), means.mutable_data());
    return means;
}

py::array_t<std::uint16_t> Population(const pyarguments::SingleRun& run) {
    py::array_t<std::uint16_t> genomes({GENERATION_COUNT, POPULATION_SIZE});
    std::uint16_t* rows = genomes.mutable_data();
    SeedRandom(run.seed);
    std::array<float, GENERATION_COUNT> series{};
    // The lambda captures nothing, so the array's storage reaches it as the context pointer; the
    // means in series are dropped here.
    RunWatchedExperiment(
        series, run.discard, run.mutation, run.crossover,
        [](void* context) {
            // Rows lie end to end: with 100 genomes a generation, generation 2 starts at element
            // 200.
            std::uint16_t* row = static_cast<std::uint16_t*>(context) +
                                 static_cast<std::ptrdiff_t>(generationIndex) * POPULATION_SIZE;
            for (std::int16_t index = 0; index < POPULATION_SIZE; ++index)
                row[index] = static_cast<std::uint16_t>(DecodeGenome(index));
        },
        rows);
    return genomes;
}

}  // namespace pysingle
