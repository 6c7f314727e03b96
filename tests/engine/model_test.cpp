// The engine against a second, separately written model of the same algorithm, compared bit for
// bit over a table of seeds and parameters. The model keeps each genome as one 16-bit number,
// ranks with std::stable_sort and sums in double, so that a slip in the engine's loops, its
// ordering or its arithmetic shows up as a different series.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/generation.h"
#include "engine/random.h"

namespace {

// Breeds 100 genomes over 60 generations and returns the mean fitness of each generation. Run
// draws a random first generation, then repeats one round: score, sort, average, breed. All its
// random choices come from Below, which advances a single state, so the number and order of draws
// matter as much as their values. The test gives the engine and a fresh model the same row of
// Table and compares the two series.
class Model {
public:
    explicit Model(std::uint16_t seed) : state(seed) {}

    // discard must lie in 0 to 99, because parents are picked with the bound 100 - discard and
    // Below divides by its bound. A percentage of 0 or less is never met, one of 100 or more
    // always.
    std::array<float, 60> Run(int discard, int mutationPercent, int crossoverPercent) {
        std::array<float, 60> series{};
        std::vector<Member> members(100);
        for (auto& member : members) {
            for (int bit = 0; bit < 16; ++bit) {
                if (Below(2) == 1) {
                    member.genome |= static_cast<std::uint16_t>(1u << bit);
                }
            }
        }
        for (auto& mean : series) {
            for (auto& member : members) {
                member.fitness = static_cast<float>(member.genome / 65536.0);
            }
            // Ascending, so the parents picked from index discard upward are the fittest. Members
            // tie only when their genomes are equal, as 16 bits fit a float exactly.
            std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
                return a.fitness < b.fitness;
            });
            // Every fitness is a multiple of 2^-16 and the sum stays below 100: exact in double.
            double sum = 0;
            for (const auto& member : members) {
                sum += member.fitness;
            }
            // The float constant is widened, not written as 0.01, because the two differ and the
            // last bits of the mean would change.
            mean = static_cast<float>(sum * static_cast<double>(0.01f));

            std::vector<Member> children(100);
            for (auto& child : children) {
                // At 100 or more the chance costs no draw; below that it costs one, even at 0 or
                // less. A single parent also skips the second pick.
                const bool twoParents = crossoverPercent >= 100 || Below(100) < crossoverPercent;
                const Member& lower = members[discard + Below(100 - discard)];
                const Member& upper = twoParents ? members[discard + Below(100 - discard)] : lower;
                // Parents 0x1234 and 0xABCD give 0xAB34.
                unsigned genome = (lower.genome & 0x00FFu) | (upper.genome & 0xFF00u);
                for (int bit = 0; bit < 16; ++bit) {
                    if (Below(100) < mutationPercent) {
                        genome ^= 1u << bit;
                    }
                }
                child.genome = static_cast<std::uint16_t>(genome);
            }
            members = children;
        }
        return series;
    }

private:
    struct Member {
        std::uint16_t genome = 0;
        float fitness = 0;
    };

    int Below(int bound) {
        for (;;) {
            state = state * 214013u + 2531011u;
            const int value = static_cast<int>(state >> 16) & 0x7FFF;
            // For bound 100 the limit is 32700, so 32700 to 32767 are drawn again and the
            // remainders stay equally likely. Bound 1 gives 0 but still uses up a draw.
            if (value < 32767 / bound * bound) {
                return value % bound;
            }
        }
    }

    std::uint32_t state;
};

struct Parameters {
    std::uint16_t seed;
    std::int16_t discard;
    std::int16_t mutation;
    std::int16_t crossover;
};

std::vector<Parameters> Table() {
    std::vector<Parameters> table;
    for (const std::uint16_t seed : {1, 65535}) {
        for (const std::int16_t discard : {0, 30, 99}) {
            for (const std::int16_t mutation : {-1, 0, 2, 100, 101}) {
                for (const std::int16_t crossover : {-32768, 0, 50, 99, 100, 32767}) {
                    table.push_back({seed, discard, mutation, crossover});
                }
            }
        }
    }
    for (const std::uint16_t seed : {0, 2, 12345, 40000}) {
        for (const std::int16_t discard : {1, 50, 98}) {
            table.push_back({seed, discard, 2, 100});
            table.push_back({seed, discard, 7, 60});
        }
    }
    return table;
}

TEST(IndependentModel, AgreesBitForBitWithRunExperiment) {
    for (const auto& p : Table()) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << p.seed << ", discard " << p.discard << ", mutation "
                     << p.mutation << ", crossover " << p.crossover);
        const auto expected = Model(p.seed).Run(p.discard, p.mutation, p.crossover);
        std::array<float, GENERATION_COUNT> actual{};
        SeedRandom(p.seed);
        RunExperiment(actual, p.discard, p.mutation, p.crossover);
        for (int generation = 0; generation < GENERATION_COUNT; ++generation) {
            // Comparing bits tells 0.0 from -0.0, which compare equal as floats.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(actual[generation]),
                      std::bit_cast<std::uint32_t>(expected[generation]))
                << "generation " << generation << ": " << actual[generation] << " against "
                << expected[generation];
        }
    }
}

}  // namespace
