// A bare copy of the engine's generator for the tests: it steps a state of its own, so that tests
// can count how many values an operation consumed and prepare a state that yields a chosen value.
// Its own correctness is pinned by the generator vectors in random_test.cpp.
#pragma once

#include <cstdint>

namespace bare {

constexpr std::uint32_t MULTIPLIER = 214013u;
constexpr std::uint32_t INCREMENT = 2531011u;

constexpr std::uint32_t Step(std::uint32_t state) { return state * MULTIPLIER + INCREMENT; }
constexpr int ValueOf(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7FFF); }

// The multiplier is odd, so it has an inverse modulo 2^32 (Newton's iteration doubles the
// correct low bits each round).
constexpr std::uint32_t InverseMultiplier() {
    std::uint32_t inverse = MULTIPLIER;
    for (int round = 0; round < 5; ++round) {
        inverse *= 2u - MULTIPLIER * inverse;
    }
    return inverse;
}
static_assert(MULTIPLIER * InverseMultiplier() == 1u);

// A state whose next value is the given one.
constexpr std::uint32_t StateBefore(int value) {
    const std::uint32_t next = static_cast<std::uint32_t>(value) << 16;
    return (next - INCREMENT) * InverseMultiplier();
}

// How many steps lead from one state to another; -1 when not within the limit.
inline int StepsBetween(std::uint32_t from, std::uint32_t to, int limit = 1 << 20) {
    for (int steps = 0; steps <= limit; ++steps) {
        if (from == to) {
            return steps;
        }
        from = Step(from);
    }
    return -1;
}

// The engine's uniform draw, replayed on a bare state; counts the values it consumes.
struct Drawer {
    std::uint32_t state;
    int steps = 0;

    int Below(int bound) {
        const int limit = 32767 / bound * bound;
        for (;;) {
            state = Step(state);
            ++steps;
            if (ValueOf(state) < limit) {
                return ValueOf(state) % bound;
            }
        }
    }
};

}  // namespace bare
