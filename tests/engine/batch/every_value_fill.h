// Every 15-bit value through a set of primitives' fill under every percentage from 0 to 100,
// against value % 100 and the suspects' bound: a look-ahead table that makes the stream count up
// (each value 64 more than the one 64 places before) puts each value once into one request.
// Shared by the primitives' tests and the check of the WebAssembly build, which runs under Node
// without the test framework.
// Leans on kernels.h and generator_tables.h alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/batch/generator_tables.h"
#include "engine/batch/kernels.h"

namespace batch::test {

// Empty when every value, mutation bit and suspect bit is right; otherwise the first wrong one.
inline std::string FirstWrongBitOfEveryValue(const detail::Primitives& primitives) {
    using namespace detail;
    GeneratorTables counting;
    counting.jumpMultiplier = 1;
    counting.jump.assign(65536 + LOOK_AHEAD, LOOK_AHEAD);
    constexpr std::size_t COUNT = 32768 + LOOK_AHEAD;
    constexpr auto SUSPECT_FROM = static_cast<std::uint16_t>(PERCENT_LIMIT);
    std::vector<std::uint16_t> values(COUNT);
    for (int index = 0; index < LOOK_AHEAD; ++index)
        values[index] = static_cast<std::uint16_t>(index);
    std::vector<std::uint8_t> flipBits(COUNT / 8 + 8);
    std::vector<std::uint8_t> suspectBits(COUNT / 8 + 8);
    for (int mutation = 0; mutation <= 100; ++mutation) {
        const FillRequest request{values.data(), flipBits.data(), LOOK_AHEAD,        COUNT, 0,
                                  mutation,      SUSPECT_FROM,    suspectBits.data()};
        primitives.fill(request, counting);
        for (std::size_t index = LOOK_AHEAD; index < COUNT; ++index) {
            const std::uint32_t value = index & 0x7FFF;
            const auto bit = [index](const std::vector<std::uint8_t>& bits) {
                return ((bits[index / 8] >> (index % 8)) & 1) != 0;
            };
            const char* wrong = values[index] != value ? "a wrong value in place"
                                : bit(flipBits) != (static_cast<int>(value % 100) < mutation)
                                    ? "the mutation bit"
                                : bit(suspectBits) != (value >= SUSPECT_FROM) ? "the suspect bit"
                                                                              : nullptr;
            if (wrong) {
                return std::string(wrong) + " of value " + std::to_string(value) + " at " +
                       std::to_string(mutation) + "%";
            }
        }
    }
    return "";
}

}  // namespace batch::test
