// The random first generation, the reading of a genome and the fitness it gives.
#include <gtest/gtest.h>

#include <array>

#include "engine/population.h"
#include "engine/random.h"
#include "tests/engine/bare_generator.h"

namespace {

using Genes = std::array<std::int16_t, GENE_COUNT>;

// Runs the engine's first steps on the global population: InitPopulation fills the genes from the
// generator, DecodeGenome turns one individual's genes into a number, and EvaluatePopulation turns
// those numbers into fitness. Population, generator state and scale are shared and are not
// restored afterwards, so a test has to set what it relies on before it calls the engine.
TEST(InitPopulation, SeedOneGivesTheKnownFirstGeneration) {
    SeedRandom(1);
    InitPopulation();
    // The first five values after seed 1 are 41, 18467, 6334, 26500 and 19169; their remainders by
    // 2 are the 1, 1, 0, 0, 1 that open this genome.
    EXPECT_EQ(population[0].genes, (Genes{1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(DecodeGenome(0), 64531);
    EXPECT_EQ(DecodeGenome(1), 25749);
    long long sum = 0;
    for (std::int16_t index = 0; index < POPULATION_SIZE; ++index) {
        sum += DecodeGenome(index);
    }
    // Over 65536 and 100 individuals this is a mean fitness of about 0.504702.
    EXPECT_EQ(sum, 3307615);
}

TEST(InitPopulation, DrawsIndividualByIndividualAndLeavesFitnessAlone) {
    for (auto& individual : population) {
        individual.fitness = 0.25f;
    }
    SeedRandom(4242);
    // Must be set up after seeding and before InitPopulation moves the state on.
    bare::Drawer drawer{randomState};
    InitPopulation();
    for (int index = 0; index < POPULATION_SIZE; ++index) {
        for (int gene = 0; gene < GENE_COUNT; ++gene) {
            ASSERT_EQ(population[index].genes[gene], drawer.Below(2))
                << "individual " << index << ", gene " << gene;
        }
        ASSERT_EQ(population[index].fitness, 0.25f) << "individual " << index;
    }
    // Equal end states show that no extra value was drawn after the last gene.
    EXPECT_EQ(randomState, drawer.state);
}

Genes Only(std::initializer_list<int> ones) {
    Genes genes{};
    for (const int gene : ones) {
        genes[gene] = 1;
    }
    return genes;
}

TEST(DecodeGenome, ReadsGeneZeroAsTheLowestBit) {
    Genes strangeValues{};
    // Only gene 15 holds a 1 here, so the 2s and the -1 must leave the result at 32768.
    strangeValues.fill(2);
    strangeValues[0] = -1;
    strangeValues[15] = 1;
    Genes allOnes{};
    allOnes.fill(1);
    const struct {
        const char* name;
        Genes genes;
        std::int32_t value;
    } cases[] = {
        {"all zero", Genes{}, 0},
        {"all one", allOnes, 65535},
        {"gene 0 alone", Only({0}), 1},
        {"gene 15 alone", Only({15}), 32768},
        {"lower half", Only({0, 1, 2, 3, 4, 5, 6, 7}), 255},
        {"genes 3 and 9", Only({3, 9}), 520},
        {"values other than 1 add nothing", strangeValues, 32768},
    };
    for (const auto& c : cases) {
        population[57].genes = c.genes;
        EXPECT_EQ(DecodeGenome(57), c.value) << c.name;
    }
}

TEST(EvaluatePopulation, FitnessIsTheValueOverTheScaleExactly) {
    fitnessValueScale = 65536;
    SeedRandom(3);
    InitPopulation();
    population[0].genes.fill(1);
    population[1].genes = Genes{};
    population[2].genes = Only({15});
    EvaluatePopulation();
    EXPECT_EQ(population[0].fitness, 65535.0f / 65536.0f);
    EXPECT_EQ(population[0].fitness, 0.9999847412109375f);
    EXPECT_EQ(population[1].fitness, 0.0f);
    EXPECT_EQ(population[2].fitness, 0.5f);
    for (std::int16_t index = 0; index < POPULATION_SIZE; ++index) {
        // Dividing by a power of two loses no bits of a 16-bit value, so exact equality is fair.
        ASSERT_EQ(population[index].fitness, static_cast<float>(DecodeGenome(index)) / 65536.0f)
            << index;
    }
}

}  // namespace
