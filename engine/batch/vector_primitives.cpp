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

// value / 100 for every value below 32768, as (value * 5243) >> 19: the error of 5243 / 2^19
// against 1/100 stays below 1/100 over that range, so the quotient is never off.
inline __m256i Remainder100(__m256i values) {
    const __m256i quotient =
        _mm256_srli_epi16(_mm256_mulhi_epu16(values, _mm256_set1_epi16(5243)), 3);
    return _mm256_sub_epi16(values, _mm256_mullo_epi16(quotient, _mm256_set1_epi16(100)));
}

inline __m256i Load(const std::uint16_t* from) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
}

// One bit per 16-bit lane of two registers of 0 or 0xFFFF, in lane order: 32 bits.
inline std::uint32_t LaneBits(__m256i first, __m256i second) {
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi16(first, second), 0xD8);
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(packed));
}

void FillVector(const FillRequest& request, const GeneratorTables& tables) {
    const __m256i multiplier = _mm256_set1_epi16(static_cast<short>(tables.jumpMultiplier));
    const __m256i valueMask = _mm256_set1_epi16(0x7FFF);
    const __m256i mutation = _mm256_set1_epi16(static_cast<short>(request.mutation));
    const __m256i belowSuspects = _mm256_set1_epi16(static_cast<short>(request.suspectFrom - 1));
    std::uint16_t* values = request.values;
    __m256i lanes[4];
    for (int part = 0; part < 4; ++part)
        lanes[part] = Load(values + request.from - LOOK_AHEAD + 16 * part);
    for (std::size_t block = request.from; block < request.to; block += LOOK_AHEAD) {
        const std::uint16_t* jump =
            tables.jump.data() + ((request.jumpPlace + block - LOOK_AHEAD) & 0xFFFF);
        __m256i flips[4];
        __m256i suspect = _mm256_setzero_si256();
        for (int part = 0; part < 4; ++part) {
            lanes[part] =
                _mm256_and_si256(_mm256_add_epi16(_mm256_mullo_epi16(lanes[part], multiplier),
                                                  Load(jump + 16 * part)),
                                 valueMask);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(values + block + 16 * part),
                                lanes[part]);
            flips[part] = _mm256_cmpgt_epi16(mutation, Remainder100(lanes[part]));
            suspect = _mm256_or_si256(suspect, _mm256_cmpgt_epi16(lanes[part], belowSuspects));
        }
        const std::uint64_t bits = LaneBits(flips[0], flips[1]) |
                                   static_cast<std::uint64_t>(LaneBits(flips[2], flips[3])) << 32;
        __builtin_memcpy(request.flipBits + block / 8, &bits, sizeof bits);
        if (!_mm256_testz_si256(suspect, suspect)) {
            for (int lane = 0; lane < LOOK_AHEAD; ++lane) {
                if (values[block + lane] >= request.suspectFrom) {
                    request.suspects->push_back(static_cast<std::uint32_t>(block + lane));
                }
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
        for (int reg = 0; reg < 8; ++reg) {
            if ((reg & DISTANCE) == 0) Exchange(r[reg], r[reg | DISTANCE]);
        }
    } else {
        constexpr int BIT = DISTANCE == 8 ? 0 : DISTANCE == 16 ? 1 : DISTANCE == 32 ? 2 : 3;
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
        for (int reg = 0; reg < 8; ++reg) {
            const int partner = reg ^ (SIZE - 1);
            if (reg < partner) Exchange(r[reg], r[partner]);
        }
    } else {
        constexpr int GROUP = SIZE / 8;
        constexpr int BIT = GROUP == 2 ? 0 : GROUP == 4 ? 1 : GROUP == 8 ? 2 : 3;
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
