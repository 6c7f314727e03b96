// What one experiment is made of, below RunBatch: the primitives that differ between the portable
// and the vector path (producing the generator's stream, ranking a generation, counting its 1s),
// the scratch memory an experiment works in, and the experiment itself, written once over either
// set of primitives. Leans on batch_engine.h for the records and generator_tables.h for the
// look-ahead. Knows nothing of threads: each call runs on the calling thread, using only its
// arguments.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/batch/batch_engine.h"

namespace batch::detail {

struct GeneratorTables;

constexpr int GENES = 16;
constexpr int INDIVIDUALS = 100;
constexpr int GENERATIONS = 60;
constexpr int SORTED_SLOTS = 128;  // the ranking works on a power of two, padded with 0xFFFF

constexpr std::uint32_t MULTIPLIER = 214013u;
constexpr std::uint32_t INCREMENT = 2531011u;
constexpr std::uint32_t VALUE_LIMIT = 32767;  // the dividend of every rejection limit
constexpr std::uint32_t PERCENT_LIMIT = VALUE_LIMIT / 100 * 100;

// Whether a value below PERCENT_LIMIT would flip a gene (value % 100 below the percentage), in
// 16-bit arithmetic alone: the high half of the low 32 bits of value * ceil(2^32 / 100), which is
// value * FRACTION_HIGH + ((value * FRACTION_LOW) >> 16) modulo 2^16, is the fraction of
// value / 100 in units of 2^-16, short of it by less than one unit. The fractions of the
// remainders below the percentage lie below FlipThreshold(percentage), the others at or above it,
// the two sets hundreds of units apart.
constexpr std::uint32_t FRACTION_HIGH = 655;
constexpr std::uint32_t FRACTION_LOW = 23593;
constexpr std::uint32_t FlipThreshold(int mutation) {  // mutation 0 to 100
    return std::min(65535u, static_cast<std::uint32_t>(mutation) * 65536u / 100u);
}

// The slot of rank r in a ranked generation: the vector ranking leaves rank r in lane r / 8 of
// register r % 8, and the portable one writes the same layout, so that the parent table can map a
// draw straight to a slot.
constexpr int RankSlot(int rank) { return (rank % 8) * 16 + rank / 8; }

// A stretch of the stream to produce: values[from, to) from values[from - 64, from), with their
// mutation bits (bit w of the string is whether value w would flip a gene: value % 100 below the
// percentage) and their suspect bits (bit w: value w is at or above suspectFrom, so that a
// rejection step might throw it away). Both strings are written whole, without a branch, since a
// test per block for the rare suspects is as good as random and costs more than the bits.
// from and to are multiples of 64.
struct FillRequest {
    std::uint16_t* values;
    std::uint8_t* flipBits;
    std::size_t from;
    std::size_t to;
    std::uint32_t jumpPlace;  // the jump entry of values[64], see generator_tables.h
    int mutation;             // 0 to 100
    std::uint16_t suspectFrom;
    std::uint8_t* suspectBits;
};

struct Primitives {
    void (*fill)(const FillRequest& request, const GeneratorTables& tables);
    // genomes: 128 entries, the generation and then padding of 0xFFFF; ranked: 128 slots, rank r
    // in RankSlot(r).
    void (*rank)(const std::uint16_t* genomes, std::uint16_t* ranked);
    // genomes as for rank; ones: how many of the generation carry a 1 at each gene position.
    void (*countOnes)(const std::uint16_t* genomes, std::uint8_t* ones);
};

const Primitives& PortablePrimitives();
const Primitives& VectorPrimitives();  // only on a CPU with AVX2

// Scratch memory kept from one experiment to the next on one thread, so that a batch allocates
// only as it starts.
struct Workspace {
    std::vector<std::uint16_t> values;
    std::vector<std::uint8_t> flipBits;
    std::vector<std::uint8_t> suspectBits;
    // parentSlot[v]: the slot of rank discard + v % (100 - discard), for the discard it was made
    // for.
    std::vector<std::uint8_t> parentSlot;
    int parentDiscard = -1;
};

void RunWith(const Primitives& primitives, const Experiment& experiment, ExperimentResult& result,
             bool wantOnes, Workspace& workspace);

}  // namespace batch::detail
