// The experiment's own steps in the experiment's own order (seed, fresh population, then evaluate,
// rank, breed, mean for each generation), with the ranked generation kept between rank and breed.
// The means come out bit for bit those of RunExperiment for the same seed: the page's tests hold
// them against grelvian-series.
#include "web/lesson/population_replay.h"

#include "engine/generation.h"
#include "engine/population.h"
#include "engine/random.h"

static_assert(REPLAY_GENERATIONS == GENERATION_COUNT && REPLAY_INDIVIDUALS == POPULATION_SIZE);

void ReplayRun(std::uint16_t seed, std::int16_t discard, std::int16_t mutationPercent,
               std::int16_t crossoverPercent, ReplayedRun& run) {
    SeedRandom(seed);
    fitnessValueScale = 65536;
    InitPopulation();
    for (int generation = 0; generation < GENERATION_COUNT; ++generation) {
        EvaluatePopulation();
        RankPopulation();
        for (int rank = 0; rank < POPULATION_SIZE; ++rank) {
            run.genomes[generation][rank] =
                static_cast<std::uint16_t>(DecodeGenome(static_cast<std::int16_t>(rank)));
        }
        BreedPopulation(discard, mutationPercent, crossoverPercent);
        run.means[generation] = MeanFitness();
    }
}
