// The yardstick of the engine benchmarks: the experiment written the plain, direct way (whole
// records, a branch per gene, a record-moving insertion sort, a division per draw, the generator
// state as a member), with no global state. Leans on the standard library only.
#pragma once

#include <array>
#include <cstdint>

namespace bench {

constexpr std::uint32_t MULTIPLIER = 214013u;
constexpr std::uint32_t INCREMENT = 2531011u;

class PlainExperiment {
public:
    // Returns the mean fitness of 60 successive generations. Reseeding and redrawing all genes
    // make the result depend on the arguments alone, so one object can serve many runs. discard
    // must lie in 0 to 99: at 100, Below(0) would divide by zero.
    std::array<float, 60> Run(std::uint16_t seed, int discard, int mutationPercent,
                              int crossoverPercent) {
        state = seed;
        std::array<float, 60> series{};
        for (auto& individual : population) {
            for (auto& gene : individual.genes) {
                gene = static_cast<std::int16_t>(Below(2));
            }
        }
        for (auto& mean : series) {
            for (auto& individual : population) {
                std::int32_t value = 0;
                for (int gene = 0; gene < 16; ++gene) {
                    if (individual.genes[gene] == 1) {
                        value += 1 << gene;
                    }
                }
                // Gene 0 is the lowest bit, so fitness runs from 0 to 65535 / 65536; genes 0 and
                // 15 alone give 32769 / 65536, about 0.5.
                individual.fitness = static_cast<float>(static_cast<long double>(value) / 65536);
            }
            for (int index = 1; index < 100; ++index) {
                const Record key = population[index];
                int place = index - 1;
                // Sorts ascending, so discard shuts out the least fit. The strict comparison keeps
                // equal records in order, which decides whose genes a drawn index picks.
                while (place >= 0 && population[place].fitness > key.fitness) {
                    population[place + 1] = population[place];
                    --place;
                }
                population[place + 1] = key;
            }
            for (auto& child : children) {
                bool twoParents = true;
                // At 100 percent no number is drawn here, which shifts every later draw of the
                // sequence.
                if (crossoverPercent < 100) {
                    twoParents = Below(100) < crossoverPercent;
                }
                const int first = discard + Below(100 - discard);
                const int second = twoParents ? discard + Below(100 - discard) : first;
                for (int gene = 0; gene < 16; ++gene) {
                    child.genes[gene] = population[gene < 8 ? first : second].genes[gene];
                }
                for (auto& gene : child.genes) {
                    if (Below(100) < mutationPercent) {
                        gene = static_cast<std::int16_t>(1 - gene);
                    }
                }
            }
            long double sum = 0;
            for (int index = 0; index < 100; ++index) {
                // Only the genes move over; fitness still belongs to the parents, so the mean
                // describes the generation just scored, not its children.
                population[index].genes = children[index].genes;
                sum += population[index].fitness;
            }
            mean = static_cast<float>(sum * 0.01f);
        }
        return series;
    }

private:
    struct Record {
        std::array<std::int16_t, 16> genes;
        float fitness;
    };

    // Draws evenly from 0 to bound - 1 by rejecting the uneven tail: for bound 100 the limit is
    // 32700, and 32700 to 32767 are drawn again.
    int Below(int bound) {
        const int limit = 32767 / bound * bound;
        int drawn;
        do {
            state = state * MULTIPLIER + INCREMENT;
            drawn = static_cast<int>((state >> 16) & 0x7FFF);
        } while (drawn >= limit);
        return drawn % bound;
    }

    std::uint32_t state = 1;
    std::array<Record, 100> population{};
    std::array<Record, 100> children{};
};

}  // namespace bench
