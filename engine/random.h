// The engine's pseudo-random generator and its uniform draws below a bound.
// Leans on nothing but the standard library. The generator is a 32-bit linear congruential one;
// its exact sequence fixes every gene and every mean of an experiment, so it is not a
// general-purpose source of randomness and must never be swapped for a better one.
//
// The draws are inline so that the breeding loop, which spends nearly all of an experiment's time
// in them, keeps the state in a register; each step depends on the one before, so every
// instruction around the step that can be saved is saved.
#pragma once

#include <cassert>
#include <cstdint>

constexpr std::int16_t RANDOM_MAX = 32767;

// 1 until the first SeedRandom.
extern std::uint32_t randomState;

// Sets the state to the seed, its upper 16 bits zero.
void SeedRandom(std::uint16_t seed);

// One step of the generator: the new state's bits 16 to 30, unsigned and full width so that the
// draws below need no sign extension.
inline std::uint32_t AdvanceRandom() {
    randomState = randomState * 214013u + 2531011u;
    return (randomState >> 16) & 0x7FFF;
}

// Advances the state and returns its bits 16 to 30: 0 to RANDOM_MAX.
inline std::int16_t NextRandom() { return static_cast<std::int16_t>(AdvanceRandom()); }

// The first generator value below limit: the rejection step of RandomBelow.
inline std::uint32_t NextRandomBelow(std::uint32_t limit) {
    std::uint32_t drawn;
    do {
        drawn = AdvanceRandom();
    } while (drawn >= limit);
    return drawn;
}

// A uniform draw from 0 to n - 1 by rejection. The limit is taken from RANDOM_MAX, not from
// RANDOM_MAX + 1, so even n = 1 rejects one value; every rejection consumes a generator value
// and so shifts all later draws.
inline std::int16_t RandomBelow(std::int16_t n) {
    assert(n >= 1 && "RandomBelow needs a bound of at least 1");
    const auto limit = static_cast<std::uint32_t>(RANDOM_MAX / n * n);
    return static_cast<std::int16_t>(NextRandomBelow(limit) % static_cast<std::uint32_t>(n));
}

// RandomBelow(100) < percent, for a percentage that holds over many draws: the same generator
// values and the same answers, without a division. For every value v below 32768, v % 100 < p
// exactly when the low 32 bits of v * M are below p * M, M being 2^32 / 100 rounded up; a
// percentage of 0 or less is never met, 100 or more always.
class PercentChance {
public:
    explicit PercentChance(std::int16_t percent)
        : threshold(static_cast<std::uint64_t>(percent <= 0     ? 0
                                               : percent >= 100 ? 100
                                                                : percent) *
                    MULTIPLIER) {}

    bool Draw() const {
        const std::uint32_t fraction = NextRandomBelow(PERCENT_LIMIT) * MULTIPLIER;
        return fraction < threshold;
    }

private:
    static constexpr std::uint32_t PERCENT_LIMIT = RANDOM_MAX / 100 * 100;
    static constexpr std::uint32_t MULTIPLIER = 0xFFFFFFFFu / 100 + 1;
    std::uint64_t threshold;
};
