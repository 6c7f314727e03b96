// The counts of 1s at each gene position of a generation, written once for any width of the
// compiler's vector extension: each set of primitives instantiates it with a register type of its
// own width (plain code where there is no vector unit).
// Included by the primitives' files, the vector ones after their target options are set, so that
// it is compiled for the instruction set of the file; what it includes they have included before
// the target options. Internal to each file that includes it, so that no two instruction sets'
// copies meet at link time.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/batch/kernels.h"

namespace batch::detail {

namespace {

// For each shift k of 0 to 3, a sum over slots of the genomes shifted by k and masked to bits 0, 4,
// 8 and 12: each nibble counts the 1s at one position (k, k + 4, k + 8, k + 12), four positions
// to a shift, so that each register of genomes costs four shifts rather than eight. A nibble holds
// at most 15, so the sums go into bytes after every 15 registers at most: for each shift k, a
// sum whose low byte counts the 1s at position k and whose high byte those at k + 8, and one for
// k + 4 and k + 12. No byte overflows (a count is at most 128, the sum at most 128 * 0x0101). The
// padding's 1s are taken off at the end.
// genomes: SORTED_SLOTS entries, the generation and then padding of 0xFFFF; ones: GENES counts.
// Lanes: a vector of 16-bit lanes, std::uint16_t __attribute__((vector_size(BYTES))).
template <typename Lanes>
inline void CountOnesWith(const std::uint16_t* genomes, std::uint8_t* ones) {
    constexpr int LANES = sizeof(Lanes) / sizeof(std::uint16_t);
    constexpr int REGISTERS = SORTED_SLOTS / LANES;
    constexpr int NIBBLE_MOST = 15;
    constexpr int NIBBLE_SHIFTS = 4;
    constexpr int SHIFTS = GENES / 2;
    static_assert(SORTED_SLOTS % LANES == 0);
    Lanes sums[SHIFTS] = {};
    for (int first = 0; first < REGISTERS; first += NIBBLE_MOST) {
        const int end = first + NIBBLE_MOST < REGISTERS ? first + NIBBLE_MOST : REGISTERS;
        Lanes nibbles[NIBBLE_SHIFTS] = {};
        for (int next = first; next < end; ++next) {
            Lanes some;
            std::memcpy(&some, genomes + next * LANES, sizeof some);
#pragma GCC unroll 4
            for (int shift = 0; shift < NIBBLE_SHIFTS; ++shift)
                nibbles[shift] += (some >> shift) & 0x1111;
        }
#pragma GCC unroll 4
        for (int shift = 0; shift < NIBBLE_SHIFTS; ++shift) {
            sums[shift] += nibbles[shift] & 0x0F0F;
            sums[shift + NIBBLE_SHIFTS] += (nibbles[shift] >> 4) & 0x0F0F;
        }
    }
    constexpr int PADDING = SORTED_SLOTS - INDIVIDUALS;
    for (int shift = 0; shift < SHIFTS; ++shift) {
        std::uint16_t sum = 0;
        for (int lane = 0; lane < LANES; ++lane) {
            sum = static_cast<std::uint16_t>(sum + sums[shift][lane]);
        }
        ones[shift] = static_cast<std::uint8_t>((sum & 0xFF) - PADDING);
        ones[shift + SHIFTS] = static_cast<std::uint8_t>((sum >> 8) - PADDING);
    }
}

}  // namespace

}  // namespace batch::detail
