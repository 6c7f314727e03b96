// The generation cycle and the experiment that repeats it: ranking, breeding by truncation
// selection with a crossover point in the middle of the genome and bit-flip mutation, the mean
// fitness, and RunExperiment, which fills a series of GENERATION_COUNT means.
// Leans on population.h and random.h. Does not seed the generator: the caller does, before each
// experiment. Global and unguarded state, like the rest of the engine.
#pragma once

#include <cstdint>
#include <span>

constexpr std::int16_t GENERATION_COUNT = 60;

// The generation being processed during RunExperiment, GENERATION_COUNT afterwards.
extern std::int16_t generationIndex;

// Sorts population by ascending fitness. Stable: individuals of equal fitness keep their order.
void RankPopulation();
// Replaces the genes of the ranked population by those of 100 children whose parents are drawn
// from ranks discard to 99. Leaves every fitness as it was. discard lies in 0 to 99; the two
// percentages may be any value, 0 or less meaning never and 100 or more always.
void BreedPopulation(std::int16_t discard, std::int16_t mutationPercent,
                     std::int16_t crossoverPercent);
// The mean of the 100 fitness fields of population.
float MeanFitness();
// Runs GENERATION_COUNT generations from a fresh random population; entry g of series receives the
// mean fitness of generation g as evaluated, entry 0 that of the initial population. Returns the
// number of generations run, always GENERATION_COUNT.
std::int16_t RunExperiment(std::span<float, GENERATION_COUNT> series, std::int16_t discard,
                           std::int16_t mutationPercent, std::int16_t crossoverPercent);
// RunExperiment, calling watch(context) once each generation has been evaluated and before it is
// ranked, while population holds that generation in the order it was bred (generationIndex says
// which). For those who look at the individuals themselves, not only at the means.
std::int16_t RunWatchedExperiment(std::span<float, GENERATION_COUNT> series, std::int16_t discard,
                                  std::int16_t mutationPercent, std::int16_t crossoverPercent,
                                  void (*watch)(void* context), void* context);
