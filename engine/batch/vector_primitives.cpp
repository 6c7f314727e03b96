// The primitives with AVX2, and only they compiled for it (a target pragma after the includes, so
// that no inline function shared with other files is built for AVX2), chosen only after the CPU
// has been asked: the stream as
// sixteen 16-bit lanes per register with the mutation bits and the suspects found alongside, and
// the ranking as a bitonic sorting network over eight registers.
// Leans on kernels.h and generator_tables.h.
#include <immintrin.h>

#include <cstdint>

#include "engine/batch/generator_tables.h"
#include "engine/batch/kernels.h"

#pragma GCC push_options
#pragma GCC target("avx2")

namespace batch::detail {

namespace {

inline __m256i Load(const std::uint16_t* from) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
}

// Sixteen values, each 64 places after the one in the same lane of `lanes`.
inline __m256i Advance(__m256i lanes, __m256i multiplier, const std::uint16_t* jump) {
    return _mm256_and_si256(_mm256_add_epi16(_mm256_mullo_epi16(lanes, multiplier), Load(jump)),
                            _mm256_set1_epi16(0x7FFF));
}

// 0xFFFF in the lanes whose value % 100 lies below the percentage. The quotient by 100 is taken as
// (value * 5243) >> 19, which is exact below 32768: the error of 5243 / 2^19 against 1/100 keeps
// every product's fraction short of the next whole number. `hundred` arrives opaque, so that the
// compiler keeps one multiplication rather than five shifts and additions, which would crowd the
// one port that shifts.
inline __m256i Flips(__m256i values, __m256i percentage, __m256i hundred) {
    const __m256i quotient =
        _mm256_srli_epi16(_mm256_mulhi_epu16(values, _mm256_set1_epi16(5243)), 3);
    const __m256i remainder = _mm256_sub_epi16(values, _mm256_mullo_epi16(quotient, hundred));
    return _mm256_cmpgt_epi16(percentage, remainder);
}

// One bit per 16-bit lane of four registers of 0 or 0xFFFF, in lane order.
inline std::uint64_t LaneBits(__m256i a, __m256i b, __m256i c, __m256i d) {
    const auto bits32 = [](__m256i first, __m256i second) __attribute__((target("avx2"))) {
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi16(first, second), 0xD8);
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(packed));
    };
    return bits32(a, b) | static_cast<std::uint64_t>(bits32(c, d)) << 32;
}

void FillVector(const FillRequest& request, const GeneratorTables& tables) {
    const __m256i multiplier = _mm256_set1_epi16(static_cast<short>(tables.jumpMultiplier));
    const __m256i percentage = _mm256_set1_epi16(static_cast<short>(request.mutation));
    const __m256i belowSuspects = _mm256_set1_epi16(static_cast<short>(request.suspectFrom - 1));
    __m256i hundred = _mm256_set1_epi16(100);
    asm("" : "+x"(hundred));
    std::uint16_t* out = request.values + request.from;
    __m256i lane0 = Load(out - 64);
    __m256i lane1 = Load(out - 48);
    __m256i lane2 = Load(out - 32);
    __m256i lane3 = Load(out - 16);
    for (std::size_t block = request.from; block < request.to; block += LOOK_AHEAD, out += 64) {
        const std::uint16_t* jump =
            tables.jump.data() + ((request.jumpPlace + block - LOOK_AHEAD) & 0xFFFF);
        lane0 = Advance(lane0, multiplier, jump);
        lane1 = Advance(lane1, multiplier, jump + 16);
        lane2 = Advance(lane2, multiplier, jump + 32);
        lane3 = Advance(lane3, multiplier, jump + 48);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), lane0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16), lane1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32), lane2);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 48), lane3);
        const std::uint64_t flips =
            LaneBits(Flips(lane0, percentage, hundred), Flips(lane1, percentage, hundred),
                     Flips(lane2, percentage, hundred), Flips(lane3, percentage, hundred));
        __builtin_memcpy(request.flipBits + block / 8, &flips, sizeof flips);
        // Suspects are rare: one test for the whole block, their places only when there are any.
        const __m256i highest =
            _mm256_max_epu16(_mm256_max_epu16(lane0, lane1), _mm256_max_epu16(lane2, lane3));
        const __m256i anySuspect = _mm256_cmpgt_epi16(highest, belowSuspects);
        if (!_mm256_testz_si256(anySuspect, anySuspect)) {
            for (std::uint64_t suspects = LaneBits(_mm256_cmpgt_epi16(lane0, belowSuspects),
                                                   _mm256_cmpgt_epi16(lane1, belowSuspects),
                                                   _mm256_cmpgt_epi16(lane2, belowSuspects),
                                                   _mm256_cmpgt_epi16(lane3, belowSuspects));
                 suspects != 0; suspects &= suspects - 1) {
                request.suspects->push_back(
                    static_cast<std::uint32_t>(block + __builtin_ctzll(suspects)));
            }
        }
    }
}

// The sorting network. Element e of the 128 sits in lane e / 8 of register e % 8, so that the
// comparisons between elements 1, 2 or 4 apart are between whole registers, and only those 8 or
// more apart need lanes moved. Every merge of two sorted runs of size k / 2 first compares each
// element with its mirror image in the block of size k, then halves as usual; every comparison
// then puts the lower value at the lower index.

// Lanes l and l ^ (1 << bit) exchanged.
template <int BIT>
inline __m256i SwapLanes(__m256i x) {
    if constexpr (BIT == 0) {
        return _mm256_shuffle_epi8(
            x, _mm256_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13, 2, 3, 0, 1, 6,
                                7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13));
    } else if constexpr (BIT == 1) {
        return _mm256_shuffle_epi32(x, 0xB1);
    } else if constexpr (BIT == 2) {
        return _mm256_shuffle_epi32(x, 0x4E);
    } else {
        return _mm256_permute4x64_epi64(x, 0x4E);
    }
}

// Lanes l and l ^ (GROUP - 1) exchanged: each group of GROUP lanes reversed.
template <int GROUP>
inline __m256i ReverseGroups(__m256i x) {
    if constexpr (GROUP == 2) {
        return SwapLanes<0>(x);
    } else if constexpr (GROUP == 4) {
        return _mm256_shuffle_epi8(
            x, _mm256_setr_epi8(6, 7, 4, 5, 2, 3, 0, 1, 14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2,
                                3, 0, 1, 14, 15, 12, 13, 10, 11, 8, 9));
    } else {
        const __m256i reversed = _mm256_shuffle_epi8(
            x, _mm256_setr_epi8(14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1, 14, 15, 12,
                                13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1));
        if constexpr (GROUP == 8) return reversed;
        return _mm256_permute4x64_epi64(reversed, 0x4E);
    }
}

// Of lo and hi, the lanes with the given lane bit clear from lo, the others from hi.
template <int BIT>
inline __m256i TakeHighWhereSet(__m256i lo, __m256i hi) {
    if constexpr (BIT == 0) {
        return _mm256_blend_epi16(lo, hi, 0xAA);
    } else if constexpr (BIT == 1) {
        return _mm256_blend_epi16(lo, hi, 0xCC);
    } else if constexpr (BIT == 2) {
        return _mm256_blend_epi16(lo, hi, 0xF0);
    } else {
        return _mm256_blend_epi32(lo, hi, 0xF0);
    }
}

inline void Exchange(__m256i& low, __m256i& high) {
    const __m256i smaller = _mm256_min_epu16(low, high);
    high = _mm256_max_epu16(low, high);
    low = smaller;
}

// Compare-exchange of elements `distance` apart, distance 1, 2 or 4 (between registers) or 8 to
// 64 (within each register).
template <int DISTANCE>
inline void HalfClean(__m256i* r) {
    if constexpr (DISTANCE < 8) {
#pragma GCC unroll 8
        for (int reg = 0; reg < 8; ++reg) {
            if ((reg & DISTANCE) == 0) Exchange(r[reg], r[reg | DISTANCE]);
        }
    } else {
        constexpr int BIT = DISTANCE == 8 ? 0 : DISTANCE == 16 ? 1 : DISTANCE == 32 ? 2 : 3;
#pragma GCC unroll 8
        for (int reg = 0; reg < 8; ++reg) {
            const __m256i partner = SwapLanes<BIT>(r[reg]);
            r[reg] = TakeHighWhereSet<BIT>(_mm256_min_epu16(r[reg], partner),
                                           _mm256_max_epu16(r[reg], partner));
        }
    }
}

// Compare-exchange of each element with its mirror in its block of SIZE.
template <int SIZE>
inline void Mirror(__m256i* r) {
    if constexpr (SIZE <= 8) {
#pragma GCC unroll 8
        for (int reg = 0; reg < 8; ++reg) {
            const int partner = reg ^ (SIZE - 1);
            if (reg < partner) Exchange(r[reg], r[partner]);
        }
    } else {
        constexpr int GROUP = SIZE / 8;
        constexpr int BIT = GROUP == 2 ? 0 : GROUP == 4 ? 1 : GROUP == 8 ? 2 : 3;
#pragma GCC unroll 8
        for (int reg = 0; reg < 4; ++reg) {
            const __m256i partner = ReverseGroups<GROUP>(r[7 - reg]);
            const __m256i lo = _mm256_min_epu16(r[reg], partner);
            const __m256i hi = _mm256_max_epu16(r[reg], partner);
            r[reg] = TakeHighWhereSet<BIT>(lo, hi);
            r[7 - reg] = ReverseGroups<GROUP>(TakeHighWhereSet<BIT>(hi, lo));
        }
    }
}

template <int SIZE>
inline void Merge(__m256i* r) {
    Mirror<SIZE>(r);
    if constexpr (SIZE >= 128) HalfClean<32>(r);
    if constexpr (SIZE >= 64) HalfClean<16>(r);
    if constexpr (SIZE >= 32) HalfClean<8>(r);
    if constexpr (SIZE >= 16) HalfClean<4>(r);
    if constexpr (SIZE >= 8) HalfClean<2>(r);
    if constexpr (SIZE >= 4) HalfClean<1>(r);
}

void RankVector(const std::uint16_t* genomes, std::uint16_t* ranked) {
    __m256i r[8];
#pragma GCC unroll 8
    for (int reg = 0; reg < 8; ++reg) {
        r[reg] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(genomes + 16 * reg));
    }
    Merge<2>(r);
    Merge<4>(r);
    Merge<8>(r);
    Merge<16>(r);
    Merge<32>(r);
    Merge<64>(r);
    Merge<128>(r);
#pragma GCC unroll 8
    for (int reg = 0; reg < 8; ++reg) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(ranked + 16 * reg), r[reg]);
    }
}

}  // namespace

const Primitives& VectorPrimitives() {
    static constexpr Primitives primitives{FillVector, RankVector};
    return primitives;
}

}  // namespace batch::detail

#pragma GCC pop_options
