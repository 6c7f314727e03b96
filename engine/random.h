// The engine's pseudo-random generator and its uniform draw below a bound.
// Leans on nothing but the standard library. The generator is a 32-bit linear congruential one;
// its exact sequence fixes every gene and every mean of an experiment, so it is not a
// general-purpose source of randomness and must never be swapped for a better one.
//
// NextRandom and RandomBelow are inline so that the breeding loop, which spends nearly all of an
// experiment's time in them, keeps the state in a register.
#pragma once

#include <cassert>
#include <cstdint>

constexpr std::int16_t RANDOM_MAX = 32767;

// 1 until the first SeedRandom.
extern std::uint32_t randomState;

// Sets the state to the seed, its upper 16 bits zero.
void SeedRandom(std::uint16_t seed);

// Advances the state and returns its bits 16 to 30: 0 to RANDOM_MAX.
inline std::int16_t NextRandom() {
    randomState = randomState * 214013u + 2531011u;
    return static_cast<std::int16_t>((randomState >> 16) & 0x7FFF);
}

// A uniform draw from 0 to n - 1 by rejection. The limit is taken from RANDOM_MAX, not from
// RANDOM_MAX + 1, so even n = 1 rejects one value; every rejection consumes a generator value
// and so shifts all later draws.
inline std::int16_t RandomBelow(std::int16_t n) {
    assert(n >= 1 && "RandomBelow needs a bound of at least 1");
    const int limit = RANDOM_MAX / n * n;
    int drawn;
    do {
        drawn = NextRandom();
    } while (drawn >= limit);
    return static_cast<std::int16_t>(drawn % n);
}
