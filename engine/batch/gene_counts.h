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

// For each shift k, a sum over every slot of the genomes shifted by k and masked to bits 0 and 8:
// its low byte counts the 1s at position k, its high byte those at k + 8. No byte overflows (a
// count is at most 128, the sum at most 128 * 0x0101). A register of genomes at a time, each load
// serving the eight shifts; the padding's 1s are taken off at the end.
// genomes: SORTED_SLOTS entries, the generation and then padding of 0xFFFF; ones: GENES counts.
// Lanes: a vector of 16-bit lanes, std::uint16_t __attribute__((vector_size(BYTES))).
template <typename Lanes>
inline void CountOnesWith(const std::uint16_t* genomes, std::uint8_t* ones) {
    constexpr int LANES = sizeof(Lanes) / sizeof(std::uint16_t);
    constexpr int SHIFTS = GENES / 2;
    Lanes sums[SHIFTS] = {};
    for (int first = 0; first < SORTED_SLOTS; first += LANES) {
        Lanes some;
        std::memcpy(&some, genomes + first, sizeof some);
#pragma GCC unroll 8
        for (int shift = 0; shift < SHIFTS; ++shift) sums[shift] += (some >> shift) & 0x0101;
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
