// Filling and scoring a generation, and the engine's records themselves.
// Leans on random.h for the draws. Does not rank or breed: generation.cpp does.
#include "engine/population.h"

#include <cassert>
#include <cmath>

#include "engine/random.h"

std::array<Individual, POPULATION_SIZE> population{};
std::array<Individual, POPULATION_SIZE> offspring{};
std::int32_t fitnessValueScale = 0;

namespace {

// The weight of gene j is 2.0 raised to j by the real power function, truncated; at these
// arguments the power is exact. Computed once, since a power per gene would cost more than the
// whole rest of an experiment. Held in 16 bits, like the sum they make (at most 65535), so that
// the decoding loop works on 16 genes at once.
const std::array<std::uint16_t, GENE_COUNT>& GeneWeights() {
    static const std::array<std::uint16_t, GENE_COUNT> weights = [] {
        std::array<std::uint16_t, GENE_COUNT> result{};
        for (int gene = 0; gene < GENE_COUNT; ++gene) {
            result[gene] =
                static_cast<std::uint16_t>(static_cast<std::int32_t>(std::pow(2.0, gene)));
        }
        return result;
    }();
    return weights;
}

}  // namespace

void InitPopulation() {
    for (auto& individual : population) {
        for (auto& gene : individual.genes) {
            gene = RandomBelow(2);
        }
    }
}

std::int32_t DecodeGenome(std::int16_t index) {
    assert(index >= 0 && index < POPULATION_SIZE && "DecodeGenome needs an index into population");
    const auto& weights = GeneWeights();
    const auto& genes = population[index].genes;
    // Without a branch: genes are random, so a branch per gene would be mispredicted half the time.
    // Kept a loop, so that an -O3 build vectorises it across the genes as -O2 does, instead of
    // unrolling it and vectorising EvaluatePopulation across the records, which is slower.
    std::uint16_t value = 0;
#pragma GCC unroll 1
    for (int gene = 0; gene < GENE_COUNT; ++gene) {
        value += weights[gene] & -static_cast<std::uint16_t>(genes[gene] == 1);
    }
    return value;
}

void EvaluatePopulation() {
    assert(fitnessValueScale != 0 && "EvaluatePopulation needs fitnessValueScale set");
    // A value below 2^16 over the scale RunExperiment sets, 2^16, is exact in every precision, so
    // the single-precision quotient is the float the extended-precision division rounds to, and
    // it costs no x87 division per record. Any other scale keeps the extended division.
    if (fitnessValueScale == 65536) {
        for (std::int16_t index = 0; index < POPULATION_SIZE; ++index) {
            population[index].fitness = static_cast<float>(DecodeGenome(index)) / 65536.0f;
        }
        return;
    }
    for (std::int16_t index = 0; index < POPULATION_SIZE; ++index) {
        const long double quotient =
            static_cast<long double>(DecodeGenome(index)) / fitnessValueScale;
        population[index].fitness = static_cast<float>(quotient);
    }
}
