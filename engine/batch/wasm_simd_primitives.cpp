// The vector primitives of WebAssembly, with its 128-bit SIMD (built with -msimd128, which every
// current browser and Node run), written for the code V8 makes of them, which spills whatever
// does not fit in its registers: the stream sixteen values at a time, with the mutation bits
// (through a fraction that needs no high half of a product, which WebAssembly lacks) and the
// suspect bits alongside; the ranking as two halves of 64 sorted by the merges of
// sorting_network.h in eight registers each, one ascending and one descending, then merged; and
// the counts of 1s eight genomes at a time.
// Leans on kernels.h, generator_tables.h, sorting_network.h and gene_counts.h. Empty in any other
// build.
#ifdef __wasm_simd128__
#include <wasm_simd128.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/batch/gene_counts.h"
#include "engine/batch/generator_tables.h"
#include "engine/batch/kernels.h"
#include "engine/batch/sorting_network.h"

namespace batch::detail {

namespace {

inline v128_t Load(const std::uint16_t* from) { return wasm_v128_load(from); }

// Eight values, each 64 places after the one in the same lane of `lanes`.
inline v128_t Advance(v128_t lanes, v128_t multiplier, const std::uint16_t* jump) {
    return wasm_v128_and(wasm_i16x8_add(wasm_i16x8_mul(lanes, multiplier), Load(jump)),
                         wasm_i16x8_splat(0x7FFF));
}

// Whether value % 100 lies below the percentage, without the high half of a product, which
// WebAssembly lacks: value * 655 + (value / 8) * 3 modulo 2^16 (two multiplications, a shift and
// a sum) is the fraction of value / 100 in units of 2^-16 (value * 655.36), more by at most 492
// units (value * 0.015) and less by under 3 (what the shift drops), so that the fractions of each
// remainder lie below those of the next one up, 655 units on. A percentage's threshold is the
// least fraction of its remainder: a value flips a gene when its fraction lies below it.
constexpr std::uint32_t Fraction(std::uint32_t value) {
    return (value * 655 + (value >> 3) * 3) & 0xFFFF;
}

struct FractionThresholds {
    std::uint16_t least[101];  // for percentage 100, above every fraction
    bool ordered;              // every fraction of a remainder below every one of the next
};

constexpr FractionThresholds MakeThresholds() {
    FractionThresholds thresholds{};
    std::uint32_t least[100];
    std::uint32_t most[100];
    for (int remainder = 0; remainder < 100; ++remainder) {
        least[remainder] = 0xFFFF;
        most[remainder] = 0;
    }
    for (std::uint32_t value = 0; value <= VALUE_LIMIT; ++value) {
        const std::uint32_t fraction = Fraction(value);
        least[value % 100] = std::min(least[value % 100], fraction);
        most[value % 100] = std::max(most[value % 100], fraction);
    }
    thresholds.ordered = most[99] < 0xFFFF;
    for (int remainder = 0; remainder < 100; ++remainder) {
        thresholds.least[remainder] = static_cast<std::uint16_t>(least[remainder]);
        if (remainder > 0 && most[remainder - 1] >= least[remainder]) thresholds.ordered = false;
    }
    thresholds.least[100] = 0xFFFF;
    return thresholds;
}

constexpr FractionThresholds THRESHOLDS = MakeThresholds();
static_assert(THRESHOLDS.ordered && THRESHOLDS.least[0] == 0,
              "the fractions must keep the remainders apart for every generator value");

// The sign bit set in the lanes whose value % 100 does not lie below the percentage, the rest of
// each lane meaningless: the unsigned comparison of the fraction with the threshold is the carry
// of an average with 65535 less the threshold (which rounds up), so no compare is needed.
inline v128_t KeptSigns(v128_t values, v128_t averagedWith) {
    const v128_t fraction =
        wasm_i16x8_add(wasm_i16x8_mul(values, wasm_i16x8_splat(655)),
                       wasm_i16x8_mul(wasm_u16x8_shr(values, 3), wasm_i16x8_splat(3)));
    return wasm_u16x8_avgr(fraction, averagedWith);
}

// The sign bit of each 16-bit lane of two registers, in lane order.
inline std::uint64_t LaneBits(v128_t first, v128_t second) {
    return static_cast<std::uint16_t>(wasm_i8x16_bitmask(wasm_i8x16_narrow_i16x8(first, second)));
}

void FillWasm(const FillRequest& request, const GeneratorTables& tables) {
    const std::uint16_t* const jumpTable = tables.jump.data();
    const v128_t multiplier = wasm_i16x8_splat(static_cast<std::int16_t>(tables.jumpMultiplier));
    const v128_t averagedWith =
        wasm_i16x8_splat(static_cast<std::int16_t>(65535u - THRESHOLDS.least[request.mutation]));
    const v128_t belowSuspects =
        wasm_i16x8_splat(static_cast<std::int16_t>(request.suspectFrom - 1));
    // Sixteen values a step, each from the one 64 places before, which an earlier step stored:
    // few registers live, so that V8 spills none. A turn is a block of 64 values, four steps whose
    // places are constant offsets from the turn's pointers, which V8 folds into the loads and
    // stores; the jump table's place wraps only between blocks, since the table reads on past the
    // end of its cycle.
    std::uint16_t* previous = request.values + request.from - LOOK_AHEAD;
    const std::uint16_t* const end = request.values + request.to - LOOK_AHEAD;
    std::uint8_t* flipBits = request.flipBits + request.from / 8;
    std::uint8_t* suspectBits = request.suspectBits + request.from / 8;
    std::uint32_t jumpIndex = (request.jumpPlace + request.from - LOOK_AHEAD) & 0xFFFF;
    for (; previous < end; previous += LOOK_AHEAD, flipBits += 8, suspectBits += 8) {
        const std::uint16_t* const jump = jumpTable + jumpIndex;
        jumpIndex = (jumpIndex + LOOK_AHEAD) & 0xFFFF;
#pragma clang loop unroll(full)
        for (int step = 0; step < LOOK_AHEAD / 16; ++step) {
            const v128_t first = Advance(Load(previous + 16 * step), multiplier, jump + 16 * step);
            const v128_t second =
                Advance(Load(previous + 16 * step + 8), multiplier, jump + 16 * step + 8);
            wasm_v128_store(previous + LOOK_AHEAD + 16 * step, first);
            wasm_v128_store(previous + LOOK_AHEAD + 16 * step + 8, second);
            const auto flips = static_cast<std::uint16_t>(
                ~LaneBits(KeptSigns(first, averagedWith), KeptSigns(second, averagedWith)));
            __builtin_memcpy(flipBits + 2 * step, &flips, sizeof flips);
            const auto suspects = static_cast<std::uint16_t>(LaneBits(
                wasm_i16x8_gt(first, belowSuspects), wasm_i16x8_gt(second, belowSuspects)));
            __builtin_memcpy(suspectBits + 2 * step, &suspects, sizeof suspects);
        }
    }
}

// Eight-lane registers for the merges of sorting_network.h up to 64 elements, in either order:
// with Min and Max exchanged the same network sorts descending.
template <bool ASCENDING>
struct HalfLanes {
    using Register = v128_t;

    static v128_t Min(v128_t a, v128_t b) {
        return ASCENDING ? wasm_u16x8_min(a, b) : wasm_u16x8_max(a, b);
    }
    static v128_t Max(v128_t a, v128_t b) {
        return ASCENDING ? wasm_u16x8_max(a, b) : wasm_u16x8_min(a, b);
    }
    static v128_t Load(const std::uint16_t* from) { return ::batch::detail::Load(from); }
    static void Store(std::uint16_t* to, v128_t x) { wasm_v128_store(to, x); }

    template <int BIT>
    static v128_t SwapLanes(v128_t x) {
        if constexpr (BIT == 0) {
            return wasm_i16x8_shuffle(x, x, 1, 0, 3, 2, 5, 4, 7, 6);
        } else if constexpr (BIT == 1) {
            return wasm_i16x8_shuffle(x, x, 2, 3, 0, 1, 6, 7, 4, 5);
        } else {
            return wasm_i16x8_shuffle(x, x, 4, 5, 6, 7, 0, 1, 2, 3);
        }
    }

    template <int GROUP>
    static v128_t ReverseGroups(v128_t x) {
        if constexpr (GROUP == 2) {
            return SwapLanes<0>(x);
        } else if constexpr (GROUP == 4) {
            return wasm_i16x8_shuffle(x, x, 3, 2, 1, 0, 7, 6, 5, 4);
        } else {
            // The halves exchanged and then each reversed: three instructions as V8 makes them,
            // where one shuffle of all eight lanes is a byte shuffle whose mask V8 builds in a
            // register each time, five.
            return ReverseGroups<4>(SwapLanes<2>(x));
        }
    }

    template <int BIT>
    static v128_t TakeHighWhereSet(v128_t lo, v128_t hi) {
        if constexpr (BIT == 0) {
            return wasm_i16x8_shuffle(lo, hi, 0, 9, 2, 11, 4, 13, 6, 15);
        } else if constexpr (BIT == 1) {
            return wasm_i16x8_shuffle(lo, hi, 0, 1, 10, 11, 4, 5, 14, 15);
        } else {
            return wasm_i16x8_shuffle(lo, hi, 0, 1, 2, 3, 12, 13, 14, 15);
        }
    }
};

// 64 elements in eight registers, element e in lane e / 8 of register e % 8, sorted in the order
// of Ops.
template <typename Ops>
void SortHalf(v128_t* r) {
    network::Merge<Ops, 2>(r);
    network::Merge<Ops, 4>(r);
    network::Merge<Ops, 8>(r);
    network::Merge<Ops, 16>(r);
    network::Merge<Ops, 32>(r);
    network::Merge<Ops, 64>(r);
}

// A compare-exchange of the lanes 4 (BIT 2) or 2 (BIT 1) apart in each of eight registers, in
// ascending order, two registers at a time: the lower lanes of both gathered into one register
// and the upper ones into another, one minimum and one maximum for the two, and the results put
// back, each gathering and putting back one instruction, where a register on its own takes a
// shuffle and a blend beside its own minimum and maximum.
template <int BIT>
__attribute__((always_inline)) inline void CleanLanesInPairs(v128_t* r) {
    for (int reg = 0; reg < 8; reg += 2) {
        const v128_t a = r[reg];
        const v128_t b = r[reg + 1];
        v128_t lower;
        v128_t upper;
        if constexpr (BIT == 2) {
            lower = wasm_i64x2_shuffle(a, b, 0, 2);
            upper = wasm_i64x2_shuffle(a, b, 1, 3);
        } else {
            lower = wasm_i32x4_shuffle(a, b, 0, 2, 4, 6);
            upper = wasm_i32x4_shuffle(a, b, 1, 3, 5, 7);
        }
        const v128_t lo = wasm_u16x8_min(lower, upper);
        const v128_t hi = wasm_u16x8_max(lower, upper);
        if constexpr (BIT == 2) {
            r[reg] = wasm_i64x2_shuffle(lo, hi, 0, 2);
            r[reg + 1] = wasm_i64x2_shuffle(lo, hi, 1, 3);
        } else {
            r[reg] = wasm_i32x4_shuffle(lo, hi, 0, 4, 1, 5);
            r[reg + 1] = wasm_i32x4_shuffle(lo, hi, 2, 6, 3, 7);
        }
    }
}

// The last steps of a bitonic merge: 64 elements laid out as for SortHalf, which rise and then
// fall (or fall and then rise), sorted ascending: HalfClean<32> and HalfClean<16> of
// sorting_network.h two registers at a time. Inlined, so that the registers need not go through
// memory for a call.
__attribute__((always_inline)) inline void CleanHalf(v128_t* r) {
    using Ops = HalfLanes<true>;
    CleanLanesInPairs<2>(r);
    CleanLanesInPairs<1>(r);
    network::HalfClean<Ops, 8>(r);
    network::HalfClean<Ops, 4>(r);
    network::HalfClean<Ops, 2>(r);
    network::HalfClean<Ops, 1>(r);
}

// The network of sorting_network.h over sixteen registers at once would have V8 spill most of
// them; split, no step holds more than eight. The lower eight lanes of each sixteen-lane row of
// the ranking hold ranks 0 to 63, the upper ones ranks 64 to 127, each half in SortHalf's layout.
// The low half sorted ascending and the high half descending make one sequence that rises and
// falls, so that comparing each element with the one 64 places on leaves the 64 lowest in the
// low half, each half rising and falling, and CleanHalf finishes both. Which genome goes to which
// half is free: the low half takes the first 64, the high half the rest, so that its last
// registers are padding alone, constants of 0xFFFF whose comparisons the compiler works out.
constexpr int PADDING_FROM = (INDIVIDUALS + 7) / 8 * 8;  // the first register of padding alone

void RankWasm(const std::uint16_t* genomes, std::uint16_t* ranked) {
    v128_t low[8];
    v128_t high[8];
    for (int reg = 0; reg < 8; ++reg) low[reg] = Load(genomes + 8 * reg);
    SortHalf<HalfLanes<true>>(low);
    for (int reg = 0; reg < 8; ++reg) wasm_v128_store(ranked + 16 * reg, low[reg]);
    for (int reg = 0; reg < 8; ++reg) {
        const int first = SORTED_SLOTS / 2 + 8 * reg;
        high[reg] = first < PADDING_FROM ? Load(genomes + first) : wasm_i16x8_splat(-1);
    }
    SortHalf<HalfLanes<false>>(high);
    for (int reg = 0; reg < 8; ++reg) {
        const v128_t lo = Load(ranked + 16 * reg);
        wasm_v128_store(ranked + 16 * reg, wasm_u16x8_min(lo, high[reg]));
        high[reg] = wasm_u16x8_max(lo, high[reg]);
    }
    CleanHalf(high);
    for (int reg = 0; reg < 8; ++reg) wasm_v128_store(ranked + 16 * reg + 8, high[reg]);
    for (int reg = 0; reg < 8; ++reg) low[reg] = Load(ranked + 16 * reg);
    CleanHalf(low);
    for (int reg = 0; reg < 8; ++reg) wasm_v128_store(ranked + 16 * reg, low[reg]);
}

}  // namespace

using Lanes128 = std::uint16_t __attribute__((vector_size(16)));

const Primitives& VectorPrimitives() {
    static constexpr Primitives primitives{FillWasm, RankWasm, CountOnesWith<Lanes128>};
    return primitives;
}

}  // namespace batch::detail
#endif
