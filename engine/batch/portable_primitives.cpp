// The primitives in plain C++, for CPUs without AVX2: the stream 64 values at a time through the
// look-ahead (the compiler may still vectorise these loops with the baseline instruction set), and
// the ranking by counting, for each genome, the genomes below it.
// Leans on kernels.h and generator_tables.h.
#include <array>
#include <cstdint>

#include "engine/batch/generator_tables.h"
#include "engine/batch/kernels.h"

namespace batch::detail {

namespace {

void FillPortable(const FillRequest& request, const GeneratorTables& tables) {
    const std::uint32_t multiplier = tables.jumpMultiplier;
    std::uint16_t* values = request.values;
    for (std::size_t block = request.from; block < request.to; block += LOOK_AHEAD) {
        const std::uint16_t* jump =
            tables.jump.data() + ((request.jumpPlace + block - LOOK_AHEAD) & 0xFFFF);
        for (int lane = 0; lane < LOOK_AHEAD; ++lane) {
            values[block + lane] = static_cast<std::uint16_t>(
                (multiplier * values[block + lane - LOOK_AHEAD] + jump[lane]) & 0x7FFF);
        }
        for (int byte = 0; byte < LOOK_AHEAD / 8; ++byte) {
            std::uint32_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const std::uint32_t value = values[block + 8 * byte + bit];
                bits |= static_cast<std::uint32_t>(static_cast<int>(value % 100) < request.mutation)
                        << bit;
            }
            request.flipBits[block / 8 + byte] = static_cast<std::uint8_t>(bits);
        }
        for (int lane = 0; lane < LOOK_AHEAD; ++lane) {
            if (values[block + lane] >= request.suspectFrom) {
                request.suspects->push_back(static_cast<std::uint32_t>(block + lane));
            }
        }
    }
}

void RankPortable(const std::uint16_t* genomes, std::uint16_t* ranked) {
    // Genomes of equal value are interchangeable, so each needs only the count of genomes below
    // it: that is the first rank of its group, and the ranks after it up to the next group's first
    // are copies of it. Signed keys, so that the comparison vectorises on any instruction set.
    std::array<std::int16_t, SORTED_SLOTS> keys;
    for (int index = 0; index < SORTED_SLOTS; ++index) {
        keys[index] = static_cast<std::int16_t>(genomes[index] ^ 0x8000);
    }
    std::array<std::uint16_t, SORTED_SLOTS> sorted;
    std::array<bool, SORTED_SLOTS> placed{};
    for (int index = 0; index < INDIVIDUALS; ++index) {
        const std::int16_t key = keys[index];
        int lower = 0;
        for (const std::int16_t other : keys) lower += other < key;
        sorted[lower] = genomes[index];
        placed[lower] = true;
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
