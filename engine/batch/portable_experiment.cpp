// One experiment in plain C++: every genome held as one 16-bit word (gene j is bit j), the draws
// made one at a time from a local generator. The reference the vector kernel must match, and the
// kernel of CPUs without the vector unit.
// Leans on kernels.h. Touches no state but its arguments.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/batch/kernels.h"

namespace batch::detail {

namespace {

class Generator {
public:
    explicit Generator(std::uint16_t seed) : state(seed) {}

    // RandomBelow(bound): rejection from VALUE_LIMIT / bound * bound, then the remainder.
    std::uint32_t Below(std::uint32_t bound) {
        const std::uint32_t limit = VALUE_LIMIT / bound * bound;
        std::uint32_t value;
        do {
            state = state * MULTIPLIER + INCREMENT;
            value = (state >> 16) & 0x7FFF;
        } while (value >= limit);
        return value % bound;
    }

private:
    std::uint32_t state;
};

void CountOnes(const std::array<std::uint16_t, INDIVIDUALS>& genomes,
               std::array<std::uint8_t, GENES>& ones) {
    ones.fill(0);
    for (const std::uint16_t genome : genomes) {
        for (int gene = 0; gene < GENES; ++gene) {
            ones[gene] = static_cast<std::uint8_t>(ones[gene] + ((genome >> gene) & 1));
        }
    }
}

}  // namespace

void RunPortable(const Experiment& experiment, ExperimentResult& result, bool wantOnes,
                 Workspace&) {
    Generator generator(experiment.seed);
    const auto discard = static_cast<std::uint32_t>(experiment.discard);
    const std::uint32_t parentRange = INDIVIDUALS - discard;
    std::array<std::uint16_t, INDIVIDUALS> genomes;
    for (auto& genome : genomes) {
        std::uint32_t word = 0;
        for (int gene = 0; gene < GENES; ++gene) {
            word |= generator.Below(2) << gene;
        }
        genome = static_cast<std::uint16_t>(word);
    }
    std::array<std::uint16_t, INDIVIDUALS> ranked;
    for (int generation = 0; generation < GENERATIONS; ++generation) {
        if (wantOnes) {
            CountOnes(genomes, result.ones[generation]);
        }
        std::uint32_t sum = 0;
        for (const std::uint16_t genome : genomes) {
            sum += genome;
        }
        result.means[generation] = MeanOf(sum);
        // Records of equal fitness have equal genomes, so the order among them cannot show.
        ranked = genomes;
        std::sort(ranked.begin(), ranked.end());
        for (auto& child : genomes) {
            const bool twoParents = experiment.crossover >= 100 ||
                                    static_cast<int>(generator.Below(100)) < experiment.crossover;
            const std::uint16_t lower = ranked[discard + generator.Below(parentRange)];
            const std::uint16_t upper =
                twoParents ? ranked[discard + generator.Below(parentRange)] : lower;
            std::uint32_t word = (lower & 0x00FFu) | (upper & 0xFF00u);
            for (int gene = 0; gene < GENES; ++gene) {
                if (static_cast<int>(generator.Below(100)) < experiment.mutation) {
                    word ^= 1u << gene;
                }
            }
            child = static_cast<std::uint16_t>(word);
        }
    }
}

}  // namespace batch::detail
