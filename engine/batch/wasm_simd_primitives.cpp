// The vector primitives of WebAssembly, with its 128-bit SIMD (built with -msimd128, which every
// current browser and Node run): the stream as eight 16-bit lanes per register, eight registers
// to a look-ahead block, with the mutation bits and the suspects found alongside, and the ranking
// as the sorting network of sorting_network.h with each of its sixteen-lane registers a pair of
// 128-bit ones, and the counts of 1s eight genomes at a time.
// Leans on kernels.h, generator_tables.h, sorting_network.h and gene_counts.h. Empty in any other
// build.
#ifdef __wasm_simd128__
#include <wasm_simd128.h>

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

// WebAssembly has no unsigned high half of a 16-bit product, but it has the rounded signed one
// (q15mulr: (a * b + 2^14) >> 15). value / 100 is (value / 4) / 25, and for every quarter w below
// 8192, (w * 20972 + 2^14) >> 19 is w / 25: the rounding adds 1/32 to a quotient whose fraction is
// at most 24/25 and whose multiplier errs by less than 1/100 over the whole range.
constexpr std::uint32_t QUARTER_MULTIPLIER = 20972;
constexpr bool QuotientIsExact() {
    for (std::uint32_t value = 0; value < 32768; ++value) {
        const std::uint32_t rounded = ((value >> 2) * QUARTER_MULTIPLIER + (1u << 14)) >> 15;
        if ((rounded >> 4) != value / 100) return false;
    }
    return true;
}
static_assert(QuotientIsExact(), "the quotient by 100 must be exact for every generator value");

// 0xFFFF in the lanes whose value % 100 lies below the percentage.
inline v128_t Flips(v128_t values, v128_t percentage) {
    const v128_t quotient = wasm_u16x8_shr(
        wasm_i16x8_q15mulr_sat(wasm_u16x8_shr(values, 2), wasm_i16x8_splat(QUARTER_MULTIPLIER)), 4);
    const v128_t remainder =
        wasm_i16x8_sub(values, wasm_i16x8_mul(quotient, wasm_i16x8_splat(100)));
    return wasm_i16x8_gt(percentage, remainder);
}

// One bit per 16-bit lane of two registers of 0 or 0xFFFF, in lane order.
inline std::uint64_t LaneBits(v128_t first, v128_t second) {
    return static_cast<std::uint16_t>(wasm_i8x16_bitmask(wasm_i8x16_narrow_i16x8(first, second)));
}

constexpr int REGISTERS = LOOK_AHEAD / 8;

void FillWasm(const FillRequest& request, const GeneratorTables& tables) {
    const v128_t multiplier = wasm_i16x8_splat(static_cast<std::int16_t>(tables.jumpMultiplier));
    const v128_t percentage = wasm_i16x8_splat(static_cast<std::int16_t>(request.mutation));
    const v128_t belowSuspects =
        wasm_i16x8_splat(static_cast<std::int16_t>(request.suspectFrom - 1));
    std::uint16_t* out = request.values + request.from;
    v128_t lanes[REGISTERS];
    for (int reg = 0; reg < REGISTERS; ++reg) lanes[reg] = Load(out - LOOK_AHEAD + 8 * reg);
    for (std::size_t block = request.from; block < request.to;
         block += LOOK_AHEAD, out += LOOK_AHEAD) {
        const std::uint16_t* jump =
            tables.jump.data() + ((request.jumpPlace + block - LOOK_AHEAD) & 0xFFFF);
        std::uint64_t flips = 0;
        std::uint64_t suspects = 0;
#pragma GCC unroll 8
        for (int pair = 0; pair < REGISTERS; pair += 2) {
            lanes[pair] = Advance(lanes[pair], multiplier, jump + 8 * pair);
            lanes[pair + 1] = Advance(lanes[pair + 1], multiplier, jump + 8 * pair + 8);
            wasm_v128_store(out + 8 * pair, lanes[pair]);
            wasm_v128_store(out + 8 * pair + 8, lanes[pair + 1]);
            flips |= LaneBits(Flips(lanes[pair], percentage), Flips(lanes[pair + 1], percentage))
                     << (8 * pair);
            suspects |= LaneBits(wasm_i16x8_gt(lanes[pair], belowSuspects),
                                 wasm_i16x8_gt(lanes[pair + 1], belowSuspects))
                        << (8 * pair);
        }
        __builtin_memcpy(request.flipBits + block / 8, &flips, sizeof flips);
        __builtin_memcpy(request.suspectBits + block / 8, &suspects, sizeof suspects);
    }
}

// A sixteen-lane register of the sorting network: lanes 0 to 7 in low, 8 to 15 in high.
struct Wide {
    v128_t low;
    v128_t high;
};

// The lane moves of the sorting network. Moves within eight lanes are shuffles of each half; a
// move across them only exchanges the halves.
struct WasmLanes {
    using Register = Wide;

    static Wide Min(Wide a, Wide b) {
        return {wasm_u16x8_min(a.low, b.low), wasm_u16x8_min(a.high, b.high)};
    }
    static Wide Max(Wide a, Wide b) {
        return {wasm_u16x8_max(a.low, b.low), wasm_u16x8_max(a.high, b.high)};
    }
    static Wide Load(const std::uint16_t* from) {
        return {::batch::detail::Load(from), ::batch::detail::Load(from + 8)};
    }
    static void Store(std::uint16_t* to, Wide x) {
        wasm_v128_store(to, x.low);
        wasm_v128_store(to + 8, x.high);
    }

    template <int BIT>
    static Wide SwapLanes(Wide x) {
        if constexpr (BIT == 0) {
            return {wasm_i16x8_shuffle(x.low, x.low, 1, 0, 3, 2, 5, 4, 7, 6),
                    wasm_i16x8_shuffle(x.high, x.high, 1, 0, 3, 2, 5, 4, 7, 6)};
        } else if constexpr (BIT == 1) {
            return {wasm_i16x8_shuffle(x.low, x.low, 2, 3, 0, 1, 6, 7, 4, 5),
                    wasm_i16x8_shuffle(x.high, x.high, 2, 3, 0, 1, 6, 7, 4, 5)};
        } else if constexpr (BIT == 2) {
            return {wasm_i16x8_shuffle(x.low, x.low, 4, 5, 6, 7, 0, 1, 2, 3),
                    wasm_i16x8_shuffle(x.high, x.high, 4, 5, 6, 7, 0, 1, 2, 3)};
        } else {
            return {x.high, x.low};
        }
    }

    template <int GROUP>
    static Wide ReverseGroups(Wide x) {
        if constexpr (GROUP == 2) {
            return SwapLanes<0>(x);
        } else if constexpr (GROUP == 4) {
            return {wasm_i16x8_shuffle(x.low, x.low, 3, 2, 1, 0, 7, 6, 5, 4),
                    wasm_i16x8_shuffle(x.high, x.high, 3, 2, 1, 0, 7, 6, 5, 4)};
        } else {
            const Wide reversed{wasm_i16x8_shuffle(x.low, x.low, 7, 6, 5, 4, 3, 2, 1, 0),
                                wasm_i16x8_shuffle(x.high, x.high, 7, 6, 5, 4, 3, 2, 1, 0)};
            if constexpr (GROUP == 8) return reversed;
            return {reversed.high, reversed.low};
        }
    }

    template <int BIT>
    static Wide TakeHighWhereSet(Wide lo, Wide hi) {
        if constexpr (BIT == 0) {
            return {wasm_i16x8_shuffle(lo.low, hi.low, 0, 9, 2, 11, 4, 13, 6, 15),
                    wasm_i16x8_shuffle(lo.high, hi.high, 0, 9, 2, 11, 4, 13, 6, 15)};
        } else if constexpr (BIT == 1) {
            return {wasm_i16x8_shuffle(lo.low, hi.low, 0, 1, 10, 11, 4, 5, 14, 15),
                    wasm_i16x8_shuffle(lo.high, hi.high, 0, 1, 10, 11, 4, 5, 14, 15)};
        } else if constexpr (BIT == 2) {
            return {wasm_i16x8_shuffle(lo.low, hi.low, 0, 1, 2, 3, 12, 13, 14, 15),
                    wasm_i16x8_shuffle(lo.high, hi.high, 0, 1, 2, 3, 12, 13, 14, 15)};
        } else {
            return {lo.low, hi.high};
        }
    }
};

void RankWasm(const std::uint16_t* genomes, std::uint16_t* ranked) {
    network::Rank<WasmLanes>(genomes, ranked);
}

}  // namespace

using Lanes128 = std::uint16_t __attribute__((vector_size(16)));

const Primitives& VectorPrimitives() {
    static constexpr Primitives primitives{FillWasm, RankWasm, CountOnesWith<Lanes128>};
    return primitives;
}

}  // namespace batch::detail
#endif
