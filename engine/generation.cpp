// One generation after another: rank, breed, take the mean; and the experiment that runs them.
// Leans on population.cpp for the records and their scoring and on random.h for every draw. The
// order of the draws is part of the result, so the loops below must keep it exactly.
#include "engine/generation.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/population.h"
#include "engine/random.h"

std::int16_t generationIndex = 0;

namespace {

constexpr int HALF_GENOME = GENE_COUNT / 2;

// The insertion sort the ranking is defined by: whole records move, and the strict comparison
// keeps equal fitness in order.
void InsertionSortPopulation() {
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

// The fitness as a 16-bit key that orders like it, when it is a whole multiple of 1/65536 from 0
// to 65535/65536, as every fitness EvaluatePopulation sets is.
std::optional<std::int16_t> FitnessKey(float fitness) {
    const float scaled = fitness * 65536.0f;  // exact: a power of two
    if (!(scaled >= 0.0f && scaled < 65536.0f)) {
        return std::nullopt;  // out of range, or not a number
    }
    const auto whole = static_cast<std::int32_t>(scaled);
    if (static_cast<float>(whole) != scaled) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(whole - 32768);
}

}  // namespace

void RankPopulation() {
    // The insertion sort puts each record after every record of lower fitness and after every
    // record of equal fitness that stood before it. That place is counted here directly, without
    // the sort's thousands of record moves and mispredicted branches: the count of lower keys is
    // a branch-free loop over 16-bit keys that the compiler does eight at a time, and records of
    // equal key share that count and take the places after it in their order. Fitness values that
    // fit no 16-bit key are left to the insertion sort itself.
    constexpr int PADDED_SIZE = (POPULATION_SIZE + 7) / 8 * 8;
    static_assert(POPULATION_SIZE % 4 == 0);
    std::array<std::int16_t, PADDED_SIZE> keys;
    keys.fill(INT16_MAX);  // the padding is never below a key
    for (int index = 0; index < POPULATION_SIZE; ++index) {
        const auto key = FitnessKey(population[index].fitness);
        if (!key) {
            InsertionSortPopulation();
            return;
        }
        keys[index] = *key;
    }
    std::array<std::uint8_t, POPULATION_SIZE> tiesPlaced{};
    std::array<Individual, POPULATION_SIZE> ranked;
    // Four records at a time, so that each key loaded serves four comparisons.
    for (int first = 0; first < POPULATION_SIZE; first += 4) {
        const std::int16_t key0 = keys[first];
        const std::int16_t key1 = keys[first + 1];
        const std::int16_t key2 = keys[first + 2];
        const std::int16_t key3 = keys[first + 3];
        std::int16_t lower0 = 0;
        std::int16_t lower1 = 0;
        std::int16_t lower2 = 0;
        std::int16_t lower3 = 0;
        for (const std::int16_t other : keys) {
            lower0 += other < key0;
            lower1 += other < key1;
            lower2 += other < key2;
            lower3 += other < key3;
        }
        const std::array<std::int16_t, 4> lowers{lower0, lower1, lower2, lower3};
        for (int offset = 0; offset < 4; ++offset) {
            const int lower = lowers[offset];
            ranked[lower + tiesPlaced[lower]++] = population[first + offset];
        }
    }
    population = ranked;
}

void BreedPopulation(std::int16_t discard, std::int16_t mutationPercent,
                     std::int16_t crossoverPercent) {
    assert(discard >= 0 && discard < POPULATION_SIZE &&
           "BreedPopulation needs a discard of 0 to 99");
    const auto parentRange = static_cast<std::int16_t>(POPULATION_SIZE - discard);
    const PercentChance crossover(crossoverPercent);
    const PercentChance mutation(mutationPercent);
    for (auto& child : offspring) {
        bool twoParents = true;
        if (crossoverPercent < 100) {
            twoParents = crossover.Draw();
        }
        const int firstParent = discard + RandomBelow(parentRange);
        const int secondParent = twoParents ? discard + RandomBelow(parentRange) : firstParent;
        // The sixteen mutation draws, kept as one mask of all ones or zeros per gene. They are
        // made for every child whatever the percentage, since their count shifts all later draws.
        // Unrolled, because the loop's own counting would cost about as much as each draw's work
        // beside the generator step.
        std::array<std::int16_t, GENE_COUNT> flipMasks;
#pragma GCC unroll 16
        for (int gene = 0; gene < GENE_COUNT; ++gene) {
            flipMasks[gene] = static_cast<std::int16_t>(-static_cast<int>(mutation.Draw()));
        }
        const auto& lower = population[firstParent].genes;
        const auto& upper = population[secondParent].genes;
        for (int gene = 0; gene < HALF_GENOME; ++gene) {
            child.genes[gene] = lower[gene];
        }
        for (int gene = HALF_GENOME; gene < GENE_COUNT; ++gene) {
            child.genes[gene] = upper[gene];
        }
        // A flipped gene becomes 1 minus its value. Written as arithmetic on the masks so that the
        // sixteen genes are done at once and no flip costs a mispredicted branch.
        for (int gene = 0; gene < GENE_COUNT; ++gene) {
            const std::int16_t value = child.genes[gene];
            child.genes[gene] =
                static_cast<std::int16_t>(value + ((1 - 2 * value) & flipMasks[gene]));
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
