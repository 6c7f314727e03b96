// The engine's pseudo-random generator and its uniform draws below a bound.
// Leans on nothing but the standard library. The generator is a 32-bit linear congruential one;
// its exact sequence fixes every gene and every mean of an experiment, so it is not a
// general-purpose source of randomness and must never be swapped for a better one.
//
// The draws are inline so that the breeding loop, which spends nearly all of an experiment's time
// in them, keeps the state in a register; each step depends on the one before, so every
// instruction around the step that can be saved is saved.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>

constexpr std::int16_t RANDOM_MAX = 32767;

// 1 until the first SeedRandom. The generator's own: only SeedRandom and the draws below step or
// set it, whoever draws.
extern std::uint32_t randomState;

// Sets the state to the seed, its upper 16 bits zero.
void SeedRandom(std::uint16_t seed);

constexpr std::uint32_t RANDOM_MULTIPLIER = 214013u;
constexpr std::uint32_t RANDOM_INCREMENT = 2531011u;

// The value a generator state gives: its bits 16 to 30, unsigned and full width so that the draws
// below need no sign extension.
constexpr std::uint32_t RandomValueOf(std::uint32_t state) { return (state >> 16) & 0x7FFF; }

// One step of the generator, returning the new state's value.
inline std::uint32_t AdvanceRandom() {
    randomState = randomState * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
    return RandomValueOf(randomState);
}

// Four generator states or values side by side, as the compiler's vector extension: every x86-64
// processor has the vector unit for it, and elsewhere the compiler makes plain code of it.
using RandomLanes = std::uint32_t __attribute__((vector_size(16)));
constexpr int RANDOM_LANES = 4;

// The states 1 to 4 × N steps on from the current one, four to a group, without stepping. State
// k + n is a^n state_k + c_n (a and c the multiplier and increment, c_n the sum of a^i c for i
// below n, all modulo 2^32), so each is one multiply-add from the current state: a run of draws
// known to take one step each need not wait for every step before it.
template <int N>
inline std::array<RandomLanes, N> RandomStatesAhead() {
    struct Jumps {
        std::array<RandomLanes, N> multipliers;
        std::array<RandomLanes, N> increments;
    };
    static constexpr Jumps JUMPS = [] {
        std::array<std::uint32_t, N * RANDOM_LANES> multipliers{};
        std::array<std::uint32_t, N * RANDOM_LANES> increments{};
        std::uint32_t multiplier = 1;
        std::uint32_t increment = 0;
        for (int step = 0; step < N * RANDOM_LANES; ++step) {
            multiplier *= RANDOM_MULTIPLIER;
            increment = increment * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
            multipliers[step] = multiplier;
            increments[step] = increment;
        }
        Jumps jumps{};
        for (int group = 0; group < N; ++group) {
            const int first = group * RANDOM_LANES;
            jumps.multipliers[group] = RandomLanes{multipliers[first], multipliers[first + 1],
                                                   multipliers[first + 2], multipliers[first + 3]};
            jumps.increments[group] = RandomLanes{increments[first], increments[first + 1],
                                                  increments[first + 2], increments[first + 3]};
        }
        return jumps;
    }();
    std::array<RandomLanes, N> states;
#pragma GCC unroll 4
    for (int group = 0; group < N; ++group) {
        states[group] = randomState * JUMPS.multipliers[group] + JUMPS.increments[group];
    }
    return states;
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

// RandomBelow(n) for a bound that serves many draws: the same generator values and the same
// results, the remainder taken by two multiplications instead of a division, which would take
// longer than the generator step. For every value v below 2^15 and every n from 1 to RANDOM_MAX,
// the low 32 bits of v times the inverse 2^32 / n rounded up, multiplied by n, hold v % n in their
// upper 32 bits (the inverse wraps to 0 for n = 1, which gives 0 as it should).
class BoundedDraw {
public:
    explicit BoundedDraw(std::int16_t n)
        : bound(static_cast<std::uint32_t>(n)),
          limit(static_cast<std::uint32_t>(RANDOM_MAX / n * n)),
          inverse(0xFFFFFFFFu / static_cast<std::uint32_t>(n) + 1) {
        assert(n >= 1 && "BoundedDraw needs a bound of at least 1");
    }

    std::int16_t Draw() const {
        const std::uint32_t fraction = NextRandomBelow(limit) * inverse;
        return static_cast<std::int16_t>((static_cast<std::uint64_t>(fraction) * bound) >> 32);
    }

private:
    std::uint32_t bound;
    std::uint32_t limit;
    std::uint32_t inverse;
};

// RandomBelow(100) < percent, for a percentage that holds over many draws: the same generator
// values and the same answers, without a division. For every value v below 32768, v % 100 < p
// exactly when the low 32 bits of v * M are below p * M, M being 2^32 / 100 rounded up; a
// percentage of 0 or less is never met, 100 or more always (the largest v * M of an accepted v is
// 4252018931, below the 2^32 - 1 that stands for 100).
class PercentChance {
public:
    // The values RandomBelow(100) accepts are those below this.
    static constexpr std::uint32_t LIMIT = RANDOM_MAX / 100 * 100;

    explicit PercentChance(std::int16_t percent)
        : threshold(percent <= 0     ? 0
                    : percent >= 100 ? UINT32_MAX
                                     : static_cast<std::uint32_t>(percent) * MULTIPLIER),
          realPercent(percent <= 0     ? 0.0f
                      : percent >= 100 ? 100.0f
                                       : static_cast<float>(percent)) {}

    bool Draw() const { return NextRandomBelow(LIMIT) * MULTIPLIER < threshold; }

    // COUNT draws in a row, as one mask of all ones (met) or all zeros per draw, leaving the
    // generator where the draws one by one leave it. Each draw takes one generator step unless its
    // value is rejected, which about one run of sixteen in thirty meets: so the COUNT states that
    // follow are computed at once, four to a vector, and only a run whose values include a
    // rejected one is drawn one by one.
    template <int COUNT>
    std::array<std::int32_t, COUNT> DrawMasks() const {
        static_assert(COUNT % RANDOM_LANES == 0);
        constexpr int GROUPS = COUNT / RANDOM_LANES;
        const auto states = RandomStatesAhead<GROUPS>();
        std::array<RandomLanes, GROUPS> values;
        RandomLanes rejected{};
#pragma GCC unroll 4
        for (int group = 0; group < GROUPS; ++group) {
            values[group] = (states[group] >> 16) & 0x7FFF;  // as RandomValueOf, lane by lane
            rejected |= reinterpret_cast<RandomLanes>(values[group] >= LIMIT);
        }
        std::array<std::int32_t, COUNT> masks;
        static_assert(RANDOM_LANES == 4);
        if ((rejected[0] | rejected[1] | rejected[2] | rejected[3]) != 0) {
            for (auto& mask : masks) {
                mask = -static_cast<std::int32_t>(Draw());
            }
            return masks;
        }
#pragma GCC unroll 4
        for (int group = 0; group < GROUPS; ++group) {
            const RandomLanes met = AreMetBy(values[group]);
            std::memcpy(&masks[group * RANDOM_LANES], &met, sizeof met);  // the vector whole
        }
        randomState = states[GROUPS - 1][RANDOM_LANES - 1];
        return masks;
    }

    // Whether each of four accepted values, below LIMIT, meets the chance: all ones or zeros.
    // v % 100 is found in single precision, whose vector unit has the multiplication that 32-bit
    // lanes lack: (v + 1/2) / 100 lies at least 1/200 from a whole number, far beyond the
    // rounding of the float product, so its truncation is v / 100 exactly, and the remainder, a
    // small whole number, is exact too.
    RandomLanes AreMetBy(RandomLanes values) const {
        using Reals = float __attribute__((vector_size(16)));
        using Wholes = std::int32_t __attribute__((vector_size(16)));
        const Reals real = __builtin_convertvector(reinterpret_cast<Wholes>(values), Reals);
        const Wholes hundreds = __builtin_convertvector((real + 0.5f) * 0.01f, Wholes);
        const Reals remainder = real - __builtin_convertvector(hundreds, Reals) * 100.0f;
        return reinterpret_cast<RandomLanes>(remainder < realPercent);
    }

private:
    static constexpr std::uint32_t MULTIPLIER = 0xFFFFFFFFu / 100 + 1;
    std::uint32_t threshold;
    float realPercent;
};
