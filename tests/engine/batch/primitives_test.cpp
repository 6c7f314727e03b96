// The two primitives each path supplies, against direct computation: the stream made through the
// look-ahead equals the generator stepped one value at a time, with the right mutation bits and
// suspects, and every value judged right at every percentage; the ranking leaves every rank where
// RankSlot says, ties and padding included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/batch/batch_engine.h"
#include "engine/batch/generator_tables.h"
#include "engine/batch/kernels.h"
#include "tests/engine/batch/every_value_fill.h"

namespace {

using namespace batch::detail;

// The portable set comes first and is there on every machine; the vector set joins only where
// VectorPathAvailable says so, so elsewhere these tests cover the portable one alone. Callers tell
// the two apart by address when they label a failure.
std::vector<const Primitives*> EachPath() {
    std::vector<const Primitives*> paths{&PortablePrimitives()};
    if (batch::VectorPathAvailable()) paths.push_back(&VectorPrimitives());
    return paths;
}

TEST(Fill, MakesTheGeneratorsValuesWithTheirMutationBitsAndSuspects) {
    // A whole number of 64-value blocks, 19200 values, which also divides by 8 so that the bit
    // arrays end on a full byte.
    constexpr std::size_t COUNT = 64 * 300;
    for (const Primitives* primitives : EachPath()) {
        for (const std::uint16_t seed : {0, 1, 12345, 65535}) {
            for (const int mutation : {0, 2, 57, 100}) {
                SCOPED_TRACE(testing::Message()
                             << "seed " << seed << ", mutation " << mutation
                             << (primitives == &PortablePrimitives() ? ", portable" : ", vector"));
                // StartStream supplies the opening values and the jump place; the fill only
                // continues from them, so its first request starts at index 64.
                const StreamStart start = StartStream(seed);
                std::vector<std::uint16_t> values(COUNT);
                std::vector<std::uint8_t> flipBits(COUNT / 8 + 8);
                // Marked, so that a bit the fill leaves unwritten shows.
                std::vector<std::uint8_t> suspectBits(COUNT / 8, 0xA5);
                std::copy(start.values.begin(), start.values.end(), values.begin());
                // The top 100 of the 32768 possible values, so about 58 suspects are expected
                // among the 19136 filled ones.
                constexpr std::uint16_t SUSPECT_FROM = 32668;
                // Two requests, so that the second continues from what the first made.
                for (const auto& [from, to] :
                     {std::pair<std::size_t, std::size_t>{64, 64 * 17}, {64 * 17, COUNT}}) {
                    // Each request covers from up to but not including to, and both pass the same
                    // jump place: the second, from 1088, finds its place in the stream through the
                    // indexes and the values already there.
                    const FillRequest request{
                        values.data(),   flipBits.data(), from,         to,
                        start.jumpPlace, mutation,        SUSPECT_FROM, suspectBits.data()};
                    primitives->fill(request, SharedGeneratorTables());
                }
                // The reference steps before it reads, so values[0] is the value after one step
                // from the seed, not the seed's own.
                std::uint32_t state = seed;
                std::size_t suspects = 0;
                for (std::size_t index = 0; index < COUNT; ++index) {
                    state = state * MULTIPLIER + INCREMENT;
                    const std::uint16_t value = (state >> 16) & 0x7FFF;
                    ASSERT_EQ(values[index], value) << "value " << index;
                    // No request covers the first 64 places, so their values are compared but
                    // their bits are not: the suspect bytes there still hold the marker.
                    if (index < 64) continue;
                    // Bits are packed lowest first: index 75 is bit 3 of byte 9.
                    const bool flip = (flipBits[index / 8] >> (index % 8)) & 1;
                    // From PERCENT_LIMIT up either mutation bit is accepted here. Below it the
                    // remainder decides: at mutation 57, value 156 needs a set bit (56 < 57) and
                    // 157 a clear one.
                    if (value < PERCENT_LIMIT) {
                        ASSERT_EQ(flip, value % 100 < mutation) << "value " << index;
                    }
                    const bool suspect = (suspectBits[index / 8] >> (index % 8)) & 1;
                    ASSERT_EQ(suspect, value >= SUSPECT_FROM) << "value " << index;
                    suspects += suspect;
                }
                // Enough suspects that the test means something.
                EXPECT_GT(suspects, 10u);
            }
        }
    }
}

TEST(Fill, JudgesEveryValueAtEveryPercentage) {
    for (const Primitives* primitives : EachPath()) {
        EXPECT_EQ(batch::test::FirstWrongBitOfEveryValue(*primitives), "")
            << (primitives == &PortablePrimitives() ? "portable" : "vector");
    }
}

TEST(Rank, LeavesEachRankInItsSlot) {
    // A fixed seed repeats the same genomes on every run, but the generator runs on from case to
    // case, so each path ranks different random ones.
    std::mt19937 random(7);
    const struct {
        const char* name;
        std::uint16_t (*genome)(int index, std::mt19937& random);
    } cases[] = {
        {"random", [](int, std::mt19937& r) { return static_cast<std::uint16_t>(r()); }},
        {"all equal", [](int, std::mt19937&) { return std::uint16_t{0x1234}; }},
        {"all the largest, like the padding",
         [](int, std::mt19937&) { return std::uint16_t{0xFFFF}; }},
        {"descending",
         [](int index, std::mt19937&) { return static_cast<std::uint16_t>(65000 - index * 600); }},
        {"few values, ends included",
         [](int index, std::mt19937&) {
             // Since 7 and 5 share no factor, five successive indexes take all five values. 0x7FFF
             // beside 0x8000 exposes a comparison that treats genomes as signed.
             const std::uint16_t values[] = {0, 0xFFFF, 0x8000, 0x7FFF, 1};
             return values[(index * 7) % 5];
         }},
        {"a shared high byte, as a population settles",
         [](int, std::mt19937& r) { return static_cast<std::uint16_t>(0xF300 | (r() & 0xFF)); }},
    };
    for (const Primitives* primitives : EachPath()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            std::array<std::uint16_t, SORTED_SLOTS> genomes;
            // Slots past INDIVIDUALS keep the largest value, so padding sorts behind or level with
            // every genome.
            genomes.fill(0xFFFF);
            for (int index = 0; index < INDIVIDUALS; ++index)
                genomes[index] = c.genome(index, random);
            std::array<std::uint16_t, SORTED_SLOTS> ranked{};
            primitives->rank(genomes.data(), ranked.data());
            // Sorted only after rank has read the genomes in their original order; the padding
            // stays outside the range.
            std::sort(genomes.begin(), genomes.begin() + INDIVIDUALS);
            for (int rank = 0; rank < INDIVIDUALS; ++rank) {
                // Only values are compared, so the order among equal genomes is not checked.
                ASSERT_EQ(ranked[RankSlot(rank)], genomes[rank]) << "rank " << rank;
            }
        }
    }
}

}  // namespace
