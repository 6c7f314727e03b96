// Ranking, breeding, the mean and the worked experiment.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/generation.h"
#include "engine/population.h"
#include "engine/random.h"
#include "tests/engine/bare_generator.h"

namespace {

std::string NineDigits(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// A ranked generation, as BreedPopulation finds it inside an experiment.
void RankedGeneration(std::uint16_t seed) {
    fitnessValueScale = 65536;
    SeedRandom(seed);
    InitPopulation();
    EvaluatePopulation();
    RankPopulation();
}

TEST(RankPopulation, SortsAscendingAndKeepsTiesInOrder) {
    // Few distinct values among a hundred records, so most have equals; genes 0 to 7 tag each
    // record's original place, so that a record torn apart or a tie reordered shows.
    const struct {
        const char* name;
        float (*fitnessOf)(int index);
    } cases[] = {
        {"multiples of 1/65536, as evaluated",
         [](int index) {
             return index % 13 == 0 ? -0.0f : static_cast<float>((index * 37) % 10) / 16.0f;
         }},
        {"largest fitness and zero",
         [](int index) { return index % 3 == 0 ? 65535.0f / 65536.0f : 0.0f; }},
        {"any other values",
         [](int index) {
             const float values[] = {0.3f, -2.5f, 1.5f, -0.0f, 0.0f, 1e30f, -INFINITY, 0.5f};
             return values[(index * 5) % 8];
         }},
        {"1.0, just beyond the evaluated range, among multiples",
         [](int index) {
             return index == 90 ? 1.0f : static_cast<float>((index * 11) % 16) / 16.0f;
         }},
        {"a value just above a multiple, among multiples",
         [](int index) {
             return index == 3 ? 0.5f + std::ldexp(1.0f, -20)
                               : static_cast<float>((index * 7) % 4) / 4.0f;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        struct Record {
            float fitness;
            int tag;
        };
        std::vector<Record> expected;
        for (int index = 0; index < POPULATION_SIZE; ++index) {
            const float fitness = c.fitnessOf(index);
            population[index].fitness = fitness;
            population[index].genes = {};
            for (int bit = 0; bit < 8; ++bit) {
                population[index].genes[bit] = static_cast<std::int16_t>((index >> bit) & 1);
            }
            expected.push_back({fitness, index});
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Record& a, const Record& b) { return a.fitness < b.fitness; });
        RankPopulation();
        for (int rank = 0; rank < POPULATION_SIZE; ++rank) {
            int tag = 0;
            for (int bit = 0; bit < 8; ++bit) {
                tag |= population[rank].genes[bit] << bit;
            }
            ASSERT_EQ(tag, expected[rank].tag) << "rank " << rank;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(population[rank].fitness),
                      std::bit_cast<std::uint32_t>(expected[rank].fitness))
                << "rank " << rank;
        }
    }
}

// Replays the documented order of one breeding call's draws and counts the generator values used.
int ExpectedBreedingSteps(std::uint32_t state, int discard, int crossoverPercent) {
    bare::Drawer drawer{state};
    for (int child = 0; child < POPULATION_SIZE; ++child) {
        const bool twoParents = crossoverPercent >= 100 || drawer.Below(100) < crossoverPercent;
        drawer.Below(100 - discard);
        if (twoParents) {
            drawer.Below(100 - discard);
        }
        for (int gene = 0; gene < GENE_COUNT; ++gene) {
            drawer.Below(100);
        }
    }
    return drawer.steps;
}

TEST(BreedPopulation, ConsumesTheDrawsOfEveryBoundary) {
    const struct {
        std::int16_t discard;
        std::int16_t mutation;
        std::int16_t crossover;
    } cases[] = {
        {30, 2, 100},  {30, 2, 101},   {30, 2, 32767}, {30, 2, 99},     {30, 2, 50},
        {30, 2, 1},    {30, 2, 0},     {30, 2, -1},    {30, 2, -32768}, {0, 2, 100},
        {0, 2, 50},    {99, 2, 100},   {99, 2, 50},    {99, 2, 0},      {30, 0, 100},
        {30, -5, 100}, {30, 100, 100}, {30, 150, 60},  {30, -32768, 0}, {99, 32767, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "discard " << c.discard << ", mutation " << c.mutation
                                        << ", crossover " << c.crossover);
        RankedGeneration(2024);
        const std::uint32_t start = randomState;
        BreedPopulation(c.discard, c.mutation, c.crossover);
        const int steps = bare::StepsBetween(start, randomState);
        EXPECT_EQ(steps, ExpectedBreedingSteps(start, c.discard, c.crossover));
        EXPECT_GE(steps, 18 * POPULATION_SIZE);
    }
}

std::array<std::int16_t, GENE_COUNT> Complement(std::array<std::int16_t, GENE_COUNT> genes) {
    for (auto& gene : genes) {
        gene = static_cast<std::int16_t>(1 - gene);
    }
    return genes;
}

TEST(BreedPopulation, DiscardNinetyNineBreedsOnlyFromTheBest) {
    const struct {
        std::int16_t mutation;
        bool flipped;
    } cases[] = {{0, false}, {-5, false}, {-32768, false}, {100, true}, {150, true}, {32767, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mutation " << c.mutation);
        RankedGeneration(77);
        const auto best = population[99].genes;
        BreedPopulation(99, c.mutation, 100);
        const auto expected = c.flipped ? Complement(best) : best;
        for (int child = 0; child < POPULATION_SIZE; ++child) {
            ASSERT_EQ(population[child].genes, expected) << "child " << child;
        }
    }
}

TEST(BreedPopulation, SecondParentOnlyWhenTheCrossoverDrawAllows) {
    // Each individual carries its index in both halves, so a child with two parents usually shows
    // two different halves; with mutation off nothing else can make them differ.
    const auto halvesDiffer = [](const Individual& child) {
        for (int bit = 0; bit < 8; ++bit) {
            if (child.genes[bit] != child.genes[bit + 8]) {
                return true;
            }
        }
        return false;
    };
    const struct {
        std::int16_t crossover;
        int lowestMixed;
        int highestMixed;
    } cases[] = {{0, 0, 0},    {-1, 0, 0},     {-32768, 0, 0},
                 {50, 30, 70}, {100, 90, 100}, {32767, 90, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "crossover " << c.crossover);
        for (int index = 0; index < POPULATION_SIZE; ++index) {
            for (int bit = 0; bit < 8; ++bit) {
                population[index].genes[bit] = population[index].genes[bit + 8] =
                    static_cast<std::int16_t>((index >> bit) & 1);
            }
        }
        SeedRandom(5);
        BreedPopulation(0, 0, c.crossover);
        const auto mixed = std::count_if(population.begin(), population.end(), halvesDiffer);
        EXPECT_GE(mixed, c.lowestMixed);
        EXPECT_LE(mixed, c.highestMixed);
    }
}

TEST(BreedPopulation, EachChildTakesGenesZeroToSevenOfItsFirstParentAndEightToFifteenOfItsSecond) {
    // Genes drawn at random, so that the two parents of a child differ at most places and a
    // crossover point anywhere else than between genes 7 and 8 shows in some child. The parents
    // are replayed from the documented draws: with crossover 100 two parent draws, then the
    // sixteen mutation draws, which flip nothing at 0 percent.
    for (const std::int16_t discard : {0, 30, 98}) {
        SCOPED_TRACE(testing::Message() << "discard " << discard);
        bare::Drawer genes{12345};
        for (auto& individual : population) {
            for (auto& gene : individual.genes) {
                gene = static_cast<std::int16_t>(genes.Below(2));
            }
        }
        const auto parents = population;
        SeedRandom(99);
        bare::Drawer drawer{randomState};
        BreedPopulation(discard, 0, 100);
        for (int child = 0; child < POPULATION_SIZE; ++child) {
            const auto& first = parents[discard + drawer.Below(100 - discard)].genes;
            const auto& second = parents[discard + drawer.Below(100 - discard)].genes;
            for (int gene = 0; gene < GENE_COUNT; ++gene) {
                drawer.Below(100);
            }
            for (int gene = 0; gene < GENE_COUNT; ++gene) {
                ASSERT_EQ(population[child].genes[gene], (gene < 8 ? first : second)[gene])
                    << "child " << child << ", gene " << gene;
            }
        }
    }
}

TEST(BreedPopulation, LeavesTheRankedFitnessInPlace) {
    RankedGeneration(11);
    std::array<float, POPULATION_SIZE> before{};
    for (int index = 0; index < POPULATION_SIZE; ++index) {
        before[index] = population[index].fitness;
    }
    BreedPopulation(30, 2, 100);
    for (int index = 0; index < POPULATION_SIZE; ++index) {
        ASSERT_EQ(population[index].fitness, before[index]) << index;
    }
}

TEST(MeanFitness, MultipliesBySinglePrecisionHundredth) {
    const struct {
        int firstNumerator;  // population[0] is this over 65536, the other 99 are 0.5
        const char* mean;
    } cases[] = {
        {32769, "0.500000119"},  // sum 50 + 2^-16; a division by 100 would give 0.500000179
        {63583, "0.504701972"},  // sum 3307615 / 65536, the first generation of seed 1
    };
    for (const auto& c : cases) {
        for (auto& individual : population) {
            individual.fitness = 0.5f;
        }
        population[0].fitness = static_cast<float>(c.firstNumerator) / 65536.0f;
        EXPECT_EQ(NineDigits(MeanFitness()), c.mean);
    }
}

// Over sums of whole numbers of 1/65536 from 0 to the largest a generation can have, the mean is
// the long-double sum in index order times the single-precision 0.01, rounded once to a float;
// and values that are no such multiples are summed that way too.
TEST(MeanFitness, IsTheExtendedSumTimesTheSinglePrecisionHundredth) {
    const auto literalMean = [] {
        long double sum = 0;
        for (const auto& individual : population) {
            sum += individual.fitness;
        }
        return static_cast<float>(sum * 0.01f);
    };
    std::vector<int> totals;
    for (int total = 0; total < 100 * 65535; total += total < 5000 ? 1 : 997) {
        totals.push_back(total);
    }
    totals.push_back(100 * 65535);  // every record at the largest fitness
    for (const int total : totals) {
        for (int index = 0; index < POPULATION_SIZE; ++index) {
            const int numerator = total / 100 + (index < total % 100 ? 1 : 0);
            population[index].fitness = static_cast<float>(numerator) / 65536.0f;
        }
        ASSERT_EQ(std::bit_cast<std::uint32_t>(MeanFitness()),
                  std::bit_cast<std::uint32_t>(literalMean()))
            << "sum of " << total << "/65536";
    }
    const float others[] = {0.1f, 0.3f, 1.0f / 3.0f, 1e-9f, 0.7f, -0.0f, 2.5f, 1e7f};
    for (int index = 0; index < POPULATION_SIZE; ++index) {
        population[index].fitness = others[index % 8] * static_cast<float>(index + 1);
    }
    EXPECT_EQ(std::bit_cast<std::uint32_t>(MeanFitness()),
              std::bit_cast<std::uint32_t>(literalMean()));
}

TEST(RunExperiment, WorkedExampleOfSeedOne) {
    std::array<float, GENERATION_COUNT> series;
    series.fill(NAN);
    SeedRandom(1);
    EXPECT_EQ(RunExperiment(series, 30, 2, 100), 60);
    EXPECT_EQ(generationIndex, 60);
    EXPECT_EQ(NineDigits(series[0]), "0.504701972");
    EXPECT_EQ(NineDigits(series[1]), "0.630012631");
    EXPECT_EQ(NineDigits(series[2]), "0.696960747");
    EXPECT_EQ(NineDigits(series[59]), "0.955350637");
    for (int generation = 0; generation < GENERATION_COUNT; ++generation) {
        EXPECT_FALSE(std::isnan(series[generation]))
            << "generation " << generation << " not written";
    }

    // Nothing but the seed carries over: the same seed repeats the series exactly.
    std::array<float, GENERATION_COUNT> again{};
    SeedRandom(1);
    RunExperiment(again, 30, 2, 100);
    EXPECT_EQ(again, series);
}

}  // namespace
