// One generation after another: rank, breed, take the mean; and the experiment that runs them.
// Leans on population.cpp for the records and their scoring and on random.h for every draw. The
// order of the draws is part of the result, so the loops below must keep it exactly.
#include "engine/generation.h"

#include <cassert>
#include <cmath>

#include "engine/population.h"
#include "engine/random.h"

std::int16_t generationIndex = 0;

namespace {

constexpr int HALF_GENOME = GENE_COUNT / 2;

}  // namespace

void RankPopulation() {
    // Insertion sort moving whole records; the strict comparison keeps equal fitness in order.
    for (int index = 1; index < POPULATION_SIZE; ++index) {
        const Individual key = population[index];
        int place = index - 1;
        while (place >= 0 && population[place].fitness > key.fitness) {
            population[place + 1] = population[place];
            --place;
        }
        population[place + 1] = key;
    }
}

void BreedPopulation(std::int16_t discard, std::int16_t mutationPercent, std::int16_t crossoverPercent) {
    assert(discard >= 0 && discard < POPULATION_SIZE && "BreedPopulation needs a discard of 0 to 99");
    const auto parentRange = static_cast<std::int16_t>(POPULATION_SIZE - discard);
    for (auto& child : offspring) {
        bool twoParents = true;
        if (crossoverPercent < 100) {
            twoParents = RandomBelow(100) < crossoverPercent;
        }
        const int firstParent = discard + RandomBelow(parentRange);
        const int secondParent = twoParents ? discard + RandomBelow(parentRange) : firstParent;
        const auto& lower = population[firstParent].genes;
        const auto& upper = population[secondParent].genes;
        for (int gene = 0; gene < HALF_GENOME; ++gene) {
            child.genes[gene] = lower[gene];
        }
        for (int gene = HALF_GENOME; gene < GENE_COUNT; ++gene) {
            child.genes[gene] = upper[gene];
        }
        // Sixteen draws for every child, whatever the percentage: the count shifts later draws.
        for (auto& gene : child.genes) {
            if (RandomBelow(100) < mutationPercent) {
                gene = static_cast<std::int16_t>(1 - gene);
            }
        }
    }
    // Genes only: the fitness fields still describe the ranked generation, which MeanFitness reads.
    for (int index = 0; index < POPULATION_SIZE; ++index) {
        population[index].genes = offspring[index].genes;
    }
}

float MeanFitness() {
    // Summed in long double: fitness values from EvaluatePopulation make every partial sum exact in
    // any precision, but a float sum of arbitrary values would round at each step.
    long double sum = 0;
    for (const auto& individual : population) {
        sum += individual.fitness;
    }
    // A multiplication by the single-precision 0.01, not a division by 100: the two differ in the
    // last place for many sums (50 + 2^-16 gives 0.500000119 here, 0.500000179 by division).
    return static_cast<float>(sum * 0.01f);
}

std::int16_t RunExperiment(std::span<float, GENERATION_COUNT> series, std::int16_t discard,
                           std::int16_t mutationPercent, std::int16_t crossoverPercent) {
    fitnessValueScale = static_cast<std::int32_t>(std::pow(2.0, 16.0));
    InitPopulation();
    for (generationIndex = 0; generationIndex < GENERATION_COUNT; ++generationIndex) {
        EvaluatePopulation();
        RankPopulation();
        BreedPopulation(discard, mutationPercent, crossoverPercent);
        // The fitness fields still hold this generation's values: breeding replaced genes only.
        series[generationIndex] = MeanFitness();
    }
    return generationIndex;
}
