// The ranking of a generation as a bitonic sorting network over 128 16-bit elements, written once
// for every vector instruction set: each set supplies a register of sixteen lanes and the few lane
// moves below (an Ops struct), and the network is the same.
// Element e of the 128 sits in lane e / 8 of register e % 8, so that the comparisons between
// elements 1, 2 or 4 apart are between whole registers, and only those 8 or more apart need lanes
// moved. Every merge of two sorted runs of size k / 2 first compares each element with its mirror
// image in the block of size k, then halves as usual; every comparison then puts the lower value
// at the lower index. The result leaves rank r where RankSlot(r) says.
// Included by the vector primitives after their target options are set, so that the network is
// compiled for the instruction set its Ops use; it includes nothing itself (<cstdint> comes
// before it). Ops::Register is a
// value of sixteen lanes; Ops gives Min, Max, Load, Store and, as templates,
//   SwapLanes<BIT>          lanes l and l ^ (1 << BIT) exchanged (BIT 0 to 3),
//   ReverseGroups<GROUP>    each group of GROUP lanes reversed (GROUP 2 to 16),
//   TakeHighWhereSet<BIT>   of lo and hi, the lanes with lane bit BIT clear from lo, the others
//                           from hi.
#pragma once

namespace batch::detail::network {

template <typename Ops>
inline void Exchange(typename Ops::Register& low, typename Ops::Register& high) {
    const typename Ops::Register smaller = Ops::Min(low, high);
    high = Ops::Max(low, high);
    low = smaller;
}

// Compare-exchange of elements DISTANCE apart, distance 1, 2 or 4 (between registers) or 8 to
// 64 (within each register).
template <typename Ops, int DISTANCE>
inline void HalfClean(typename Ops::Register* r) {
    if constexpr (DISTANCE < 8) {
#pragma GCC unroll 8
        for (int reg = 0; reg < 8; ++reg) {
            if ((reg & DISTANCE) == 0) Exchange<Ops>(r[reg], r[reg | DISTANCE]);
        }
    } else {
        constexpr int BIT = DISTANCE == 8 ? 0 : DISTANCE == 16 ? 1 : DISTANCE == 32 ? 2 : 3;
#pragma GCC unroll 8
        for (int reg = 0; reg < 8; ++reg) {
            const typename Ops::Register partner = Ops::template SwapLanes<BIT>(r[reg]);
            r[reg] = Ops::template TakeHighWhereSet<BIT>(Ops::Min(r[reg], partner),
                                                         Ops::Max(r[reg], partner));
        }
    }
}

// Compare-exchange of each element with its mirror in its block of SIZE.
template <typename Ops, int SIZE>
inline void Mirror(typename Ops::Register* r) {
    if constexpr (SIZE <= 8) {
#pragma GCC unroll 8
        for (int reg = 0; reg < 8; ++reg) {
            const int partner = reg ^ (SIZE - 1);
            if (reg < partner) Exchange<Ops>(r[reg], r[partner]);
        }
    } else {
        constexpr int GROUP = SIZE / 8;
        constexpr int BIT = GROUP == 2 ? 0 : GROUP == 4 ? 1 : GROUP == 8 ? 2 : 3;
#pragma GCC unroll 8
        for (int reg = 0; reg < 4; ++reg) {
            const typename Ops::Register partner = Ops::template ReverseGroups<GROUP>(r[7 - reg]);
            const typename Ops::Register lo = Ops::Min(r[reg], partner);
            const typename Ops::Register hi = Ops::Max(r[reg], partner);
            r[reg] = Ops::template TakeHighWhereSet<BIT>(lo, hi);
            r[7 - reg] =
                Ops::template ReverseGroups<GROUP>(Ops::template TakeHighWhereSet<BIT>(hi, lo));
        }
    }
}

template <typename Ops, int SIZE>
inline void Merge(typename Ops::Register* r) {
    Mirror<Ops, SIZE>(r);
    if constexpr (SIZE >= 128) HalfClean<Ops, 32>(r);
    if constexpr (SIZE >= 64) HalfClean<Ops, 16>(r);
    if constexpr (SIZE >= 32) HalfClean<Ops, 8>(r);
    if constexpr (SIZE >= 16) HalfClean<Ops, 4>(r);
    if constexpr (SIZE >= 8) HalfClean<Ops, 2>(r);
    if constexpr (SIZE >= 4) HalfClean<Ops, 1>(r);
}

// genomes: 128 entries; ranked: 128 slots, rank r in RankSlot(r).
template <typename Ops>
inline void Rank(const std::uint16_t* genomes, std::uint16_t* ranked) {
    typename Ops::Register r[8];
#pragma GCC unroll 8
    for (int reg = 0; reg < 8; ++reg) r[reg] = Ops::Load(genomes + 16 * reg);
    Merge<Ops, 2>(r);
    Merge<Ops, 4>(r);
    Merge<Ops, 8>(r);
    Merge<Ops, 16>(r);
    Merge<Ops, 32>(r);
    Merge<Ops, 64>(r);
    Merge<Ops, 128>(r);
#pragma GCC unroll 8
    for (int reg = 0; reg < 8; ++reg) Ops::Store(ranked + 16 * reg, r[reg]);
}

}  // namespace batch::detail::network
