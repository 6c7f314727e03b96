// Building the look-ahead tables of generator_tables.h.
#include "engine/batch/generator_tables.h"

#include "engine/batch/kernels.h"

namespace batch::detail {

namespace {

constexpr std::uint32_t LOW_MULTIPLIER = MULTIPLIER & 0xFFFF;
constexpr std::uint32_t HIGH_MULTIPLIER = MULTIPLIER >> 16;
constexpr std::uint32_t LOW_INCREMENT = INCREMENT & 0xFFFF;
constexpr std::uint32_t HIGH_INCREMENT = INCREMENT >> 16;
constexpr std::uint32_t CYCLE = 65536;

GeneratorTables Build() {
    GeneratorTables tables;
    // The low half's cycle from 0, and for each place the high half's addend F.
    std::vector<std::uint16_t> low(CYCLE);
    std::vector<std::uint16_t> addend(CYCLE);
    tables.place.resize(CYCLE);
    std::uint32_t value = 0;
    for (std::uint32_t step = 0; step < CYCLE; ++step) {
        low[step] = static_cast<std::uint16_t>(value);
        tables.place[value] = static_cast<std::uint16_t>(step);
        const std::uint32_t product = LOW_MULTIPLIER * value + LOW_INCREMENT;
        addend[step] =
            static_cast<std::uint16_t>(HIGH_MULTIPLIER * value + HIGH_INCREMENT + (product >> 16));
        value = product & 0xFFFF;
    }
    std::uint32_t power = 1;  // A^LOOK_AHEAD
    for (int step = 0; step < LOOK_AHEAD; ++step) power = (power * LOW_MULTIPLIER) & 0xFFFF;
    tables.jumpMultiplier = static_cast<std::uint16_t>(power);
    // jump[p] = sum over t < 64 of A^(63 - t) * F[p + t]; each entry from the one before it.
    tables.jump.resize(CYCLE + LOOK_AHEAD);
    std::uint32_t sum = 0;
    for (int t = 0; t < LOOK_AHEAD; ++t) sum = (sum * LOW_MULTIPLIER + addend[t]) & 0xFFFF;
    for (std::uint32_t p = 0; p < CYCLE + LOOK_AHEAD; ++p) {
        tables.jump[p] = static_cast<std::uint16_t>(sum);
        sum =
            (sum * LOW_MULTIPLIER - power * addend[p % CYCLE] + addend[(p + LOOK_AHEAD) % CYCLE]) &
            0xFFFF;
    }
    return tables;
}

}  // namespace

const GeneratorTables& SharedGeneratorTables() {
    static const GeneratorTables tables = Build();
    return tables;
}

StreamStart StartStream(std::uint16_t seed) {
    StreamStart start;
    std::uint32_t state = seed;
    for (auto& value : start.values) {
        state = state * MULTIPLIER + INCREMENT;
        value = static_cast<std::uint16_t>((state >> 16) & 0x7FFF);
    }
    // value(k + 64) = A^64 value(k) + jump[place of L(k)], where value(k) comes from the state
    // after k steps and L(k) is that state's low half; the seed is the low half after 0 steps.
    // Value index i (0-based) is step i + 1, so value i + 64 reads the place of L(i + 1).
    start.jumpPlace = (SharedGeneratorTables().place[seed] + 1u) % CYCLE;
    return start;
}

}  // namespace batch::detail
