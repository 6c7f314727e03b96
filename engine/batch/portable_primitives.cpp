// The primitives in plain C++, for CPUs without AVX2: the stream 64 values at a time through the
// look-ahead (the compiler may still vectorise these loops with the baseline instruction set), and
// the ranking as a sort by counting, a byte at a time, and the counts of 1s of gene_counts.h.
// Leans on kernels.h and generator_tables.h.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/batch/gene_counts.h"
#include "engine/batch/generator_tables.h"
#include "engine/batch/kernels.h"

namespace batch::detail {

namespace {

// Sixty-four bytes of 0 or 1 as sixty-four bits, byte i in bit i % 8 of to[i / 8].
void PackBits(const std::array<std::uint8_t, LOOK_AHEAD>& flags, std::uint8_t* to) {
    for (int byte = 0; byte < LOOK_AHEAD / 8; ++byte) {
        // Eight bytes of 0 or 1 to eight bits: the multiplication moves byte i's bit to bit
        // 56 + i, and no two partial products meet there.
        std::uint64_t eight = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&eight, flags.data() + 8 * byte, sizeof eight);
        } else {
            for (int bit = 0; bit < 8; ++bit) {
                eight |= static_cast<std::uint64_t>(flags[8 * byte + bit]) << (8 * bit);
            }
        }
        to[byte] = static_cast<std::uint8_t>((eight * 0x0102040810204080ull) >> 56);
    }
}

void FillPortable(const FillRequest& request, const GeneratorTables& tables) {
    const auto multiplier = static_cast<std::uint16_t>(tables.jumpMultiplier);
    // The loops work on local copies, which nothing else can alias, so that the compiler
    // vectorises them without checks.
    std::array<std::uint16_t, LOOK_AHEAD> lanes;
    std::memcpy(lanes.data(), request.values + request.from - LOOK_AHEAD, sizeof lanes);
    for (std::size_t block = request.from; block < request.to; block += LOOK_AHEAD) {
        std::array<std::uint16_t, LOOK_AHEAD> jump;
        std::memcpy(jump.data(),
                    tables.jump.data() + ((request.jumpPlace + block - LOOK_AHEAD) & 0xFFFF),
                    sizeof jump);
        for (int lane = 0; lane < LOOK_AHEAD; ++lane) {
            lanes[lane] =
                static_cast<std::uint16_t>((multiplier * lanes[lane] + jump[lane]) & 0x7FFF);
        }
        std::memcpy(request.values + block, lanes.data(), sizeof lanes);
        // The flips through FlipThreshold, in 16-bit arithmetic that vectorises.
        const auto threshold = static_cast<std::uint16_t>(FlipThreshold(request.mutation));
        std::array<std::uint8_t, LOOK_AHEAD> flips;
        for (int lane = 0; lane < LOOK_AHEAD; ++lane) {
            const std::uint32_t value = lanes[lane];
            const auto fraction =
                static_cast<std::uint16_t>(value * FRACTION_HIGH + ((value * FRACTION_LOW) >> 16));
            flips[lane] = fraction < threshold;
        }
        std::array<std::uint8_t, LOOK_AHEAD> suspects;
        for (int lane = 0; lane < LOOK_AHEAD; ++lane) {
            suspects[lane] = lanes[lane] >= request.suspectFrom;
        }
        PackBits(flips, request.flipBits + block / 8);
        PackBits(suspects, request.suspectBits + block / 8);
    }
}

void RankPortable(const std::uint16_t* genomes, std::uint16_t* ranked) {
    // A sort by counting, low byte first and then, keeping that order among equals, high byte:
    // two passes over the genomes and two over 256 counters, each step without a branch.
    std::array<std::uint16_t, 256> lowStart{};
    std::array<std::uint16_t, 256> highStart{};
    for (int index = 0; index < INDIVIDUALS; ++index) {
        ++lowStart[genomes[index] & 0xFF];
        ++highStart[genomes[index] >> 8];
    }
    std::uint16_t lowSum = 0;
    std::uint16_t highSum = 0;
    for (int digit = 0; digit < 256; ++digit) {
        const std::uint16_t lowCount = lowStart[digit];
        const std::uint16_t highCount = highStart[digit];
        lowStart[digit] = lowSum;
        highStart[digit] = highSum;
        lowSum = static_cast<std::uint16_t>(lowSum + lowCount);
        highSum = static_cast<std::uint16_t>(highSum + highCount);
    }
    std::array<std::uint16_t, INDIVIDUALS> byLow;
    for (int index = 0; index < INDIVIDUALS; ++index) {
        byLow[lowStart[genomes[index] & 0xFF]++] = genomes[index];
    }
    std::array<std::uint16_t, INDIVIDUALS> sorted;
    for (const std::uint16_t genome : byLow) sorted[highStart[genome >> 8]++] = genome;
    for (int rank = 0; rank < SORTED_SLOTS; ++rank) {
        ranked[RankSlot(rank)] = rank < INDIVIDUALS ? sorted[rank] : 0xFFFF;
    }
}

}  // namespace

using Lanes128 = std::uint16_t __attribute__((vector_size(16)));

const Primitives& PortablePrimitives() {
    static constexpr Primitives primitives{FillPortable, RankPortable, CountOnesWith<Lanes128>};
    return primitives;
}

}  // namespace batch::detail
