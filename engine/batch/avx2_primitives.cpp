// The vector primitives of x86-64, with AVX2, and only they compiled for it (a target pragma after
// the includes, so that no inline function shared with other files is built for AVX2; only the
// sorting network and the counts of 1s, templates instantiated here alone, come after it), chosen
// only after the CPU has been asked: the stream as sixteen 16-bit lanes per register with the
// mutation bits and the suspects found alongside, the ranking as the sorting network over eight
// registers, and the counts of 1s sixteen genomes at a time.
// Leans on kernels.h, generator_tables.h, sorting_network.h and gene_counts.h. Empty on other
// processors.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "engine/batch/generator_tables.h"
#include "engine/batch/kernels.h"

#pragma GCC push_options
#pragma GCC target("avx2")

#include "engine/batch/gene_counts.h"
#include "engine/batch/sorting_network.h"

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

// The sign bit set in the lanes whose value % 100 does not lie below the percentage (see
// FlipThreshold), the rest of each lane meaningless. The unsigned comparison of the fraction with
// the threshold is the carry of an average (which rounds up, hence 65535 less the threshold), so
// that no compare is needed: packing keeps the sign and the byte mask reads it.
inline __m256i KeptSigns(__m256i values, __m256i averagedWith) {
    const __m256i fraction =
        _mm256_add_epi16(_mm256_mullo_epi16(values, _mm256_set1_epi16(FRACTION_HIGH)),
                         _mm256_mulhi_epu16(values, _mm256_set1_epi16(FRACTION_LOW)));
    return _mm256_avg_epu16(fraction, averagedWith);
}

// The sign bit of each 16-bit lane of four registers, in lane order.
inline std::uint64_t LaneBits(__m256i a, __m256i b, __m256i c, __m256i d) {
    const auto bits32 = [](__m256i first, __m256i second) __attribute__((target("avx2"))) {
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi16(first, second), 0xD8);
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(packed));
    };
    return bits32(a, b) | static_cast<std::uint64_t>(bits32(c, d)) << 32;
}

void FillVector(const FillRequest& request, const GeneratorTables& tables) {
    const __m256i multiplier = _mm256_set1_epi16(static_cast<short>(tables.jumpMultiplier));
    const __m256i averagedWith =
        _mm256_set1_epi16(static_cast<short>(65535u - FlipThreshold(request.mutation)));
    const __m256i belowSuspects = _mm256_set1_epi16(static_cast<short>(request.suspectFrom - 1));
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
            ~LaneBits(KeptSigns(lane0, averagedWith), KeptSigns(lane1, averagedWith),
                      KeptSigns(lane2, averagedWith), KeptSigns(lane3, averagedWith));
        __builtin_memcpy(request.flipBits + block / 8, &flips, sizeof flips);
        const std::uint64_t suspects = LaneBits(
            _mm256_cmpgt_epi16(lane0, belowSuspects), _mm256_cmpgt_epi16(lane1, belowSuspects),
            _mm256_cmpgt_epi16(lane2, belowSuspects), _mm256_cmpgt_epi16(lane3, belowSuspects));
        __builtin_memcpy(request.suspectBits + block / 8, &suspects, sizeof suspects);
    }
}

// The lane moves of the sorting network, for a register of sixteen lanes.
struct Avx2Lanes {
    using Register = __m256i;

    static __m256i Min(__m256i a, __m256i b) { return _mm256_min_epu16(a, b); }
    static __m256i Max(__m256i a, __m256i b) { return _mm256_max_epu16(a, b); }
    static __m256i Load(const std::uint16_t* from) { return ::batch::detail::Load(from); }
    static void Store(std::uint16_t* to, __m256i x) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), x);
    }

    template <int BIT>
    static __m256i SwapLanes(__m256i x) {
        if constexpr (BIT == 0) {
            return _mm256_shuffle_epi8(
                x, _mm256_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13, 2, 3, 0,
                                    1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13));
        } else if constexpr (BIT == 1) {
            return _mm256_shuffle_epi32(x, 0xB1);
        } else if constexpr (BIT == 2) {
            return _mm256_shuffle_epi32(x, 0x4E);
        } else {
            return _mm256_permute4x64_epi64(x, 0x4E);
        }
    }

    template <int GROUP>
    static __m256i ReverseGroups(__m256i x) {
        if constexpr (GROUP == 2) {
            return SwapLanes<0>(x);
        } else if constexpr (GROUP == 4) {
            return _mm256_shuffle_epi8(
                x, _mm256_setr_epi8(6, 7, 4, 5, 2, 3, 0, 1, 14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4,
                                    5, 2, 3, 0, 1, 14, 15, 12, 13, 10, 11, 8, 9));
        } else {
            const __m256i reversed = _mm256_shuffle_epi8(
                x, _mm256_setr_epi8(14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1, 14, 15,
                                    12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1));
            if constexpr (GROUP == 8) return reversed;
            return _mm256_permute4x64_epi64(reversed, 0x4E);
        }
    }

    template <int BIT>
    static __m256i TakeHighWhereSet(__m256i lo, __m256i hi) {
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
};

void RankVector(const std::uint16_t* genomes, std::uint16_t* ranked) {
    network::Rank<Avx2Lanes>(genomes, ranked);
}

}  // namespace

using Lanes256 = std::uint16_t __attribute__((vector_size(32)));

const Primitives& VectorPrimitives() {
    static constexpr Primitives primitives{FillVector, RankVector, CountOnesWith<Lanes256>};
    return primitives;
}

}  // namespace batch::detail

#pragma GCC pop_options
#endif
