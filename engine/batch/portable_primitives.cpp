// The primitives in plain C++, for CPUs without AVX2: the stream 64 values at a time through the
// look-ahead (the compiler may still vectorise these loops with the baseline instruction set), and
// the ranking by counting, for each genome, the genomes below it.
// Leans on kernels.h and generator_tables.h.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/batch/generator_tables.h"
#include "engine/batch/kernels.h"

namespace batch::detail {

namespace {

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
        // value % 100 through the quotient (value * 5243) >> 19, exact below 32768, so that no
        // division is needed.
        std::array<std::uint8_t, LOOK_AHEAD> flips;
        for (int lane = 0; lane < LOOK_AHEAD; ++lane) {
            const std::uint16_t value = lanes[lane];
            const auto high = static_cast<std::uint16_t>((value * 5243u) >> 16);
            const auto remainder = static_cast<std::int16_t>(value - (high >> 3) * 100);
            flips[lane] = remainder < request.mutation;
        }
        for (int byte = 0; byte < LOOK_AHEAD / 8; ++byte) {
            // Eight bytes of 0 or 1 to eight bits: the multiplication moves byte i's bit to bit
            // 56 + i, and no two partial products meet there.
            std::uint64_t eight = 0;
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(&eight, flips.data() + 8 * byte, sizeof eight);
            } else {
                for (int bit = 0; bit < 8; ++bit) {
                    eight |= static_cast<std::uint64_t>(flips[8 * byte + bit]) << (8 * bit);
                }
            }
            request.flipBits[block / 8 + byte] =
                static_cast<std::uint8_t>((eight * 0x0102040810204080ull) >> 56);
        }
        for (int lane = 0; lane < LOOK_AHEAD; ++lane) {
            if (lanes[lane] >= request.suspectFrom) {
                request.suspects->push_back(static_cast<std::uint32_t>(block + lane));
            }
        }
    }
}

void RankPortable(const std::uint16_t* genomes, std::uint16_t* ranked) {
    // Genomes of equal value are interchangeable, so each needs only the count of genomes below
    // it: that is the first rank of its group, and the ranks after it up to the next group's first
    // are copies of it. Signed 16-bit keys and counts, four genomes a pass, so that the counting
    // vectorises on any instruction set.
    std::array<std::int16_t, SORTED_SLOTS> keys;
    for (int index = 0; index < SORTED_SLOTS; ++index) {
        keys[index] = static_cast<std::int16_t>(genomes[index] ^ 0x8000);
    }
    std::array<std::uint16_t, SORTED_SLOTS> sorted;
    std::array<bool, SORTED_SLOTS> placed{};
    static_assert(INDIVIDUALS % 4 == 0);
    for (int first = 0; first < INDIVIDUALS; first += 4) {
        const std::int16_t key0 = keys[first];
        const std::int16_t key1 = keys[first + 1];
        const std::int16_t key2 = keys[first + 2];
        const std::int16_t key3 = keys[first + 3];
        std::int16_t lower0 = 0;
        std::int16_t lower1 = 0;
        std::int16_t lower2 = 0;
        std::int16_t lower3 = 0;
        for (const std::int16_t other : keys) {
            lower0 += other < key0;
            lower1 += other < key1;
            lower2 += other < key2;
            lower3 += other < key3;
        }
        const std::array<std::int16_t, 4> lower{lower0, lower1, lower2, lower3};
        for (int offset = 0; offset < 4; ++offset) {
            sorted[lower[offset]] = genomes[first + offset];
            placed[lower[offset]] = true;
        }
    }
    for (int rank = 1; rank < INDIVIDUALS; ++rank) {
        if (!placed[rank]) sorted[rank] = sorted[rank - 1];
    }
    for (int rank = 0; rank < SORTED_SLOTS; ++rank) {
        ranked[RankSlot(rank)] = rank < INDIVIDUALS ? sorted[rank] : 0xFFFF;
    }
}

}  // namespace

const Primitives& PortablePrimitives() {
    static constexpr Primitives primitives{FillPortable, RankPortable};
    return primitives;
}

}  // namespace batch::detail
