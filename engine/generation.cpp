// One generation after another: rank, breed, take the mean; and the experiment that runs them.
// Leans on population.cpp for the records and their scoring and on random.h for every draw. The
// order of the draws is part of the result, so the loops below must keep it exactly.
#include "engine/generation.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>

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

// std::bit_cast, which the web build's standard library lacks; the builtin behind it is in both
// compilers, and unlike a memcpy it leaves the loop below to the vectoriser.
std::uint32_t BitsOf(float value) { return __builtin_bit_cast(std::uint32_t, value); }
float FloatOf(std::uint32_t bits) { return __builtin_bit_cast(float, bits); }

// Every record's fitness as the whole number of 1/65536 it holds, a key that orders like the
// fitness itself. False when some fitness is no such multiple from 0 to 65535/65536 (every fitness
// EvaluatePopulation sets is one): then no key stands for it. The range is tested on the bits,
// which order like the values for every float from +0 to 1.0, so that no comparison of a NaN
// stands in the way of the compiler doing the records four at a time; -0.0 counts as out of range.
bool FitnessKeys(std::array<std::int32_t, POPULATION_SIZE>& keys) {
    constexpr std::uint32_t ONE_BITS = 0x3F800000;  // 1.0f
    std::uint32_t inexact = 0;
    for (int index = 0; index < POPULATION_SIZE; ++index) {
        const auto bits = BitsOf(population[index].fitness);
        const std::uint32_t inRange = bits < ONE_BITS;
        // Exact (a power of two), and below 65536 once out-of-range values are replaced by 0.
        const float inRangeFitness = FloatOf(bits & -inRange);
        const float scaled = inRangeFitness * 65536.0f;
        const auto whole = static_cast<std::int32_t>(scaled);
        inexact |= (1u - inRange) | static_cast<std::uint32_t>(static_cast<float>(whole) != scaled);
        keys[index] = whole;
    }
    return inexact == 0;
}

}  // namespace

void RankPopulation() {
    // The insertion sort puts each record after every record of lower fitness and after every
    // record of equal fitness that stood before it: the stable order by fitness. With the 16-bit
    // keys and each record's index below them, every record has a distinct number that orders
    // the same way, and its rank is how many numbers are below its own: counted here without a
    // branch, four records at a time so that each number loaded serves four comparisons, and
    // then each record moves once, instead of the sort's thousands of moves and mispredicted
    // branches. Fitness values that fit no 16-bit key are left to the insertion sort itself.
    static_assert(POPULATION_SIZE <= 128 && POPULATION_SIZE % 4 == 0);
    std::array<std::int32_t, POPULATION_SIZE> keys;
    if (!FitnessKeys(keys)) {
        InsertionSortPopulation();
        return;
    }
    std::array<std::int32_t, POPULATION_SIZE> placeKeys;
    for (int index = 0; index < POPULATION_SIZE; ++index) {
        placeKeys[index] = keys[index] << 7 | index;
    }
    std::array<Individual, POPULATION_SIZE> ranked;
    for (int first = 0; first < POPULATION_SIZE; first += 4) {
        const std::int32_t key0 = placeKeys[first];
        const std::int32_t key1 = placeKeys[first + 1];
        const std::int32_t key2 = placeKeys[first + 2];
        const std::int32_t key3 = placeKeys[first + 3];
        std::int32_t below0 = 0;
        std::int32_t below1 = 0;
        std::int32_t below2 = 0;
        std::int32_t below3 = 0;
        for (const std::int32_t other : placeKeys) {
            below0 += other < key0;
            below1 += other < key1;
            below2 += other < key2;
            below3 += other < key3;
        }
        ranked[below0] = population[first];
        ranked[below1] = population[first + 1];
        ranked[below2] = population[first + 2];
        ranked[below3] = population[first + 3];
    }
    population = ranked;
}

void BreedPopulation(std::int16_t discard, std::int16_t mutationPercent,
                     std::int16_t crossoverPercent) {
    assert(discard >= 0 && discard < POPULATION_SIZE &&
           "BreedPopulation needs a discard of 0 to 99");
    const BoundedDraw parentDraw(static_cast<std::int16_t>(POPULATION_SIZE - discard));
    const PercentChance crossover(crossoverPercent);
    const PercentChance mutation(mutationPercent);
    for (auto& child : offspring) {
        bool twoParents = true;
        if (crossoverPercent < 100) {
            twoParents = crossover.Draw();
        }
        const int firstParent = discard + parentDraw.Draw();
        const int secondParent = twoParents ? discard + parentDraw.Draw() : firstParent;
        // Made for every child whatever the percentage, since their count shifts all later draws.
        const auto flipMasks = mutation.DrawMasks<GENE_COUNT>();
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
    // The extended-precision sum, multiplied by the single-precision 0.01 (not divided by 100: the
    // two differ in the last place for many sums, 50 + 2^-16 giving 0.500000119 here and
    // 0.500000179 by division). When every fitness is a whole number of 1/65536 below 1, as
    // EvaluatePopulation makes them, the sum is a whole number below 2^23 of 1/65536 and its
    // product with the 24-bit 0.01 has at most 47 significant bits: both are exact in double as
    // in long double, so the sum of the integer keys, scaled once, rounds to the same float. Other
    // values are summed in long double in index order, where the rounding of each step counts.
    std::array<std::int32_t, POPULATION_SIZE> keys;
    if (FitnessKeys(keys)) {
        std::int32_t keySum = 0;
        for (const std::int32_t key : keys) {
            keySum += key;
        }
        return static_cast<float>(static_cast<double>(keySum) / 65536.0 *
                                  static_cast<double>(0.01f));
    }
    long double sum = 0;
    for (const auto& individual : population) {
        sum += individual.fitness;
    }
    return static_cast<float>(sum * 0.01f);
}

std::int16_t RunExperiment(std::span<float, GENERATION_COUNT> series, std::int16_t discard,
                           std::int16_t mutationPercent, std::int16_t crossoverPercent) {
    return RunWatchedExperiment(series, discard, mutationPercent, crossoverPercent, nullptr,
                                nullptr);
}

std::int16_t RunWatchedExperiment(std::span<float, GENERATION_COUNT> series, std::int16_t discard,
                                  std::int16_t mutationPercent, std::int16_t crossoverPercent,
                                  void (*watch)(void* context), void* context) {
    fitnessValueScale = static_cast<std::int32_t>(std::pow(2.0, 16.0));
    InitPopulation();
    for (generationIndex = 0; generationIndex < GENERATION_COUNT; ++generationIndex) {
        EvaluatePopulation();
        if (watch) watch(context);
        RankPopulation();
        BreedPopulation(discard, mutationPercent, crossoverPercent);
        // The fitness fields still hold this generation's values: breeding replaced genes only.
        series[generationIndex] = MeanFitness();
    }
    return generationIndex;
}
