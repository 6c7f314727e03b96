// The generator split in two halves, so that its stream can be produced many values at a time in
// 16-bit arithmetic.
//
// The state is H * 2^16 + L. The low half alone is a 16-bit generator of full period, so L after
// k steps is a fixed sequence read from the seed's place in it. The high half follows
//     H(k+1) = A * H(k) + F(L(k))  (mod 2^16),  A = the multiplier's low half,
// and 64 such steps compose into
//     H(k+64) = A^64 * H(k) + JUMP[place of L(k)]  (mod 2^16),
// where JUMP depends only on where in its cycle the low half stands. A generator value is
// H & 0x7FFF, and bit 15 of H never reaches bits 0 to 14 of a product or sum, so the values
// themselves, 64 apart, are a recurrence: value(k+64) = A^64 * value(k) + JUMP[...], masked.
// Leans on kernels.h for the generator's constants. The tables are built once, on first use, and
// never change.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace batch::detail {

constexpr int LOOK_AHEAD = 64;

struct GeneratorTables {
    // place[L]: how many steps of the low half lead from 0 to L.
    std::vector<std::uint16_t> place;
    // jump[p] for p from 0 to 65535 + LOOK_AHEAD, the cycle read on past its end, so that
    // LOOK_AHEAD consecutive entries can be loaded from any place without wrapping.
    std::vector<std::uint16_t> jump;
    std::uint16_t jumpMultiplier;  // A^64 mod 2^16
};

const GeneratorTables& SharedGeneratorTables();

// The first LOOK_AHEAD generator values after seeding with seed, made step by step, and the
// place in the low half's cycle from which value LOOK_AHEAD's jump entry is read.
struct StreamStart {
    std::array<std::uint16_t, LOOK_AHEAD> values;
    std::uint32_t jumpPlace;
};
StreamStart StartStream(std::uint16_t seed);

}  // namespace batch::detail
