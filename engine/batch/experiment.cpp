// One experiment over either set of primitives: the stream is made ahead in stretches and read by
// a cursor; where the next draws hold no value a rejection could throw away, a child is bred
// straight from the stretch (two table look-ups for its parents, sixteen mutation bits read at
// once); elsewhere the draws are made one by one, exactly as the program makes them.
// Leans on kernels.h and generator_tables.h. Touches nothing but its arguments.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/batch/generator_tables.h"
#include "engine/batch/kernels.h"

namespace batch::detail {

namespace {

constexpr std::size_t FILL_STRETCH = 2048;  // a multiple of LOOK_AHEAD
constexpr std::size_t CHILD_DRAWS_AT_MOST = 19;
constexpr std::uint32_t INIT_LIMIT = VALUE_LIMIT / 2 * 2;

constexpr std::uint32_t RejectionLimit(std::uint32_t bound) { return VALUE_LIMIT / bound * bound; }

// The program sums the fitness values (genome / 65536) in long double and multiplies by the
// single-precision 0.01; the sum is below 2^23 / 2^16 and 0.01f has 24 significant bits, so the
// sum and the product are exact in double as well, and the one rounding, to float, is the same.
float MeanOf(std::uint32_t genomeSum) {
    return static_cast<float>(static_cast<double>(genomeSum) / 65536.0 *
                              static_cast<double>(0.01f));
}

// Bit 0 of each of the sixteen values from values on, the first value's in bit 0: a genome of the
// first generation. Four values at a time: masked to their bit 0, one multiplication gathers the
// four bits into bits 48 to 51, since no two partial products meet there or carry into them.
std::uint32_t LowBitsOf(const std::uint16_t* values) {
    std::uint32_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            std::uint64_t four;
            std::memcpy(&four, values + 4 * quarter, sizeof four);
            const std::uint64_t gathered = (four & 0x0001000100010001ull) * 0x0001000200040008ull;
            word |= static_cast<std::uint32_t>((gathered >> 48) & 0xF) << (4 * quarter);
        }
    } else {
        for (int gene = 0; gene < GENES; ++gene) word |= (values[gene] & 1u) << gene;
    }
    return word;
}

// The highest of the INDIVIDUALS genomes from genomes on: eight lanes at a time in the compiler's
// vector extension (a chain of scalar comparisons waits on each one before it), the four left
// over one by one.
std::uint16_t HighestOf(const std::uint16_t* genomes) {
    using Eight = std::uint16_t __attribute__((vector_size(16)));
    constexpr int WHOLE = INDIVIDUALS / 8 * 8;
    Eight highest{};
    for (int first = 0; first < WHOLE; first += 8) {
        Eight eight;
        std::memcpy(&eight, genomes + first, sizeof eight);
        highest = eight > highest ? eight : highest;
    }
    std::uint16_t result = 0;
    for (int lane = 0; lane < 8; ++lane) result = std::max(result, highest[lane]);
    for (int index = WHOLE; index < INDIVIDUALS; ++index) result = std::max(result, genomes[index]);
    return result;
}

void MakeParentTable(Workspace& workspace, int discard) {
    if (workspace.parentDiscard == discard) return;
    auto& table = workspace.parentSlot;
    table.resize(VALUE_LIMIT + 1);
    const int range = INDIVIDUALS - discard;
    for (int remainder = 0; remainder < range; ++remainder) {
        table[remainder] = static_cast<std::uint8_t>(RankSlot(discard + remainder));
    }
    // The table repeats with period range: copy what is there onto what follows, doubling.
    for (std::size_t made = range; made < table.size(); made *= 2) {
        std::memcpy(table.data() + made, table.data(), std::min(made, table.size() - made));
    }
    workspace.parentDiscard = discard;
}

// The stream of one experiment and the cursor that reads it. Values before `safe` are made and
// none of those from `next` on is a suspect, so they can be taken without a rejection test.
class Stream {
public:
    Stream(const Primitives& primitives, Workspace& workspace, std::uint16_t seed, int mutation,
           std::uint16_t suspectFrom)
        : primitives(primitives), tables(SharedGeneratorTables()), workspace(workspace) {
        const StreamStart start = StartStream(seed);
        request.jumpPlace = start.jumpPlace;
        request.mutation = mutation;
        request.suspectFrom = suspectFrom;
        Grow(FILL_STRETCH);
        std::copy(start.values.begin(), start.values.end(), writableValues);
        // The first values are always taken by the first generation's genes, never by a mutation
        // draw, so their mutation bits are never read.
        std::memset(flipBits, 0, LOOK_AHEAD / 8);
        std::memset(suspectBits, 0, LOOK_AHEAD / 8);
        for (std::uint32_t index = 0; index < LOOK_AHEAD; ++index) {
            if (values[index] >= suspectFrom) suspectBits[index / 8] |= 1u << (index % 8);
        }
        made = LOOK_AHEAD;
        safe = SuspectFrom(0);
    }

    // Makes sure that count values from next on are made.
    void Reserve(std::size_t count) {
        const std::size_t needed = next + count;
        if (needed <= made) return;
        const std::size_t target =
            (std::max(needed, made + FILL_STRETCH) + LOOK_AHEAD - 1) / LOOK_AHEAD * LOOK_AHEAD;
        Grow(target);
        request.values = writableValues;
        request.flipBits = flipBits;
        request.suspectBits = suspectBits;
        request.from = made;
        request.to = target;
        primitives.fill(request, tables);
        const std::size_t before = made;
        made = target;
        // A safe stretch that ended with what was made may now go on into what is new.
        if (safe >= before) safe = SuspectFrom(std::max(next, before));
        beyond = 0;
        UpdateSafe();
    }

    // A draw made the program's way, value by value, below limit.
    std::uint32_t Draw(std::uint32_t limit) {
        for (;;) {
            if (next >= made) Reserve(1);
            const std::uint32_t value = values[next++];
            if (value < limit) return value;
        }
    }

    // After draws: the suspects passed no longer bound the safe stretch. Where the next suspect
    // was already looked for, it is not looked for again.
    void UpdateSafe() {
        if (next <= safe) return;
        safe = beyond != 0 && next <= beyond ? beyond : SuspectFrom(next);
        beyond = 0;
    }

    // Whether safe stops at a suspect rather than at the end of what is made.
    bool AtSuspect() const { return safe < made; }
    // When safe stops at a suspect: where the stretch after that suspect ends.
    std::size_t SafeBeyondSuspect() {
        if (beyond == 0) beyond = SuspectFrom(safe + 1);
        return beyond;
    }

    // The mutation bits of the sixteen values from index on, the first in bit 0.
    std::uint32_t FlipsAt(std::size_t index) const {
        std::uint32_t word;
        std::memcpy(&word, flipBits + index / 8, sizeof word);
        return (word >> (index % 8)) & 0xFFFF;
    }

    const std::uint16_t* values = nullptr;
    std::size_t next = 0;
    std::size_t safe = 0;

private:
    // The place of the first suspect at or after from among the values made, made when none.
    // What is made is a whole number of 64-bit words of suspect bits.
    std::size_t SuspectFrom(std::size_t from) const {
        std::size_t word = from / 64;
        if (word * 64 >= made) return made;
        std::uint64_t bits = SuspectWord(word) & (~0ull << (from % 64));
        while (bits == 0) {
            if (++word * 64 >= made) return made;
            bits = SuspectWord(word);
        }
        return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }

    std::uint64_t SuspectWord(std::size_t word) const {
        std::uint64_t bits;
        std::memcpy(&bits, suspectBits + 8 * word, sizeof bits);
        if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap64(bits);
        return bits;
    }

    void Grow(std::size_t count) {
        if (workspace.values.size() < count) {
            workspace.values.resize(std::max(count, 2 * workspace.values.size()));
            workspace.flipBits.resize(workspace.values.size() / 8 + sizeof(std::uint32_t));
            workspace.suspectBits.resize(workspace.values.size() / 8);
        }
        values = workspace.values.data();
        writableValues = workspace.values.data();
        flipBits = workspace.flipBits.data();
        suspectBits = workspace.suspectBits.data();
    }

    const Primitives& primitives;
    const GeneratorTables& tables;
    Workspace& workspace;
    FillRequest request{};
    std::uint16_t* writableValues = nullptr;
    std::uint8_t* flipBits = nullptr;
    std::uint8_t* suspectBits = nullptr;
    std::size_t made = 0;
    // The first suspect after the one at safe (made when none), once looked for; 0 until then.
    std::size_t beyond = 0;
};

struct Breeding {
    const std::uint8_t* parentSlot;
    std::uint32_t parentLimit;
    int crossover;
    int mutation;
};

std::uint16_t Combine(const std::uint16_t* ranked, std::uint32_t lowerSlot, std::uint32_t upperSlot,
                      std::uint32_t flips) {
    return static_cast<std::uint16_t>(
        ((ranked[lowerSlot] & 0x00FFu) | (ranked[upperSlot] & 0xFF00u)) ^ flips);
}

// A child bred the program's way, draw by draw.
std::uint16_t BreedOneByOne(Stream& stream, const Breeding& breeding, const std::uint16_t* ranked) {
    const bool twoParents = breeding.crossover >= 100 ||
                            static_cast<int>(stream.Draw(PERCENT_LIMIT) % 100) < breeding.crossover;
    const std::uint32_t lower = breeding.parentSlot[stream.Draw(breeding.parentLimit)];
    const std::uint32_t upper =
        twoParents ? breeding.parentSlot[stream.Draw(breeding.parentLimit)] : lower;
    std::uint32_t flips = 0;
    for (int gene = 0; gene < GENES; ++gene) {
        flips |= static_cast<std::uint32_t>(static_cast<int>(stream.Draw(PERCENT_LIMIT) % 100) <
                                            breeding.mutation)
                 << gene;
    }
    stream.UpdateSafe();
    return Combine(ranked, lower, upper, flips);
}

// Children that always have two parents: eighteen draws each, two parents and sixteen genes.
// Between suspects they are bred in runs straight from the stream. A child whose draws hold one
// suspect is bred from the stream too: if that value is taken, nothing moves; if it is thrown
// away, every draw after it moves on by one. ONE_PARENT: every parent draw gives the same rank
// (a discard of 99), so that a child in a run is that parent's genome with its flips, and its
// parent draws need not be read.
template <bool ONE_PARENT>
void BreedTwoParentChildren(Stream& stream, const Breeding& breeding, const std::uint16_t* ranked,
                            std::uint16_t* children) {
    constexpr std::size_t DRAWS = 2 + GENES;
    const std::uint8_t* parentSlot = breeding.parentSlot;
    int child = 0;
    while (child < INDIVIDUALS) {
        std::size_t next = stream.next;
        const std::size_t safe = stream.safe;
        const std::uint16_t* values = stream.values;
        if (next + DRAWS <= safe) {
            const int end = child + static_cast<int>(std::min<std::size_t>(INDIVIDUALS - child,
                                                                           (safe - next) / DRAWS));
            if constexpr (ONE_PARENT) {
                const std::uint32_t parent = ranked[parentSlot[0]];
                for (; child < end; ++child, next += DRAWS) {
                    children[child] = static_cast<std::uint16_t>(parent ^ stream.FlipsAt(next + 2));
                }
            } else {
                for (; child < end; ++child, next += DRAWS) {
                    children[child] =
                        Combine(ranked, parentSlot[values[next]], parentSlot[values[next + 1]],
                                stream.FlipsAt(next + 2));
                }
            }
            stream.next = next;
            continue;
        }
        if (stream.AtSuspect() && next + DRAWS + 1 <= stream.SafeBeyondSuspect()) {
            // Where the thrown-away value sits among the child's draws, DRAWS when nowhere; draws
            // before it keep their places, those after it move on by one. Without branches, since
            // whether a suspect is thrown away is as good as random.
            const std::size_t offset = safe - next;
            const bool thrownAway =
                values[safe] >= (offset < 2 ? breeding.parentLimit : PERCENT_LIMIT);
            const std::size_t gap = thrownAway ? offset : DRAWS;
            const std::uint32_t lower = parentSlot[values[next + (gap == 0)]];
            const std::uint32_t upper = parentSlot[values[next + 1 + (gap <= 1)]];
            const std::uint32_t before = (1u << (std::max<std::size_t>(gap, 2) - 2)) - 1;
            const std::uint32_t flips =
                (stream.FlipsAt(next + 2) & before) | (stream.FlipsAt(next + 3) & ~before);
            stream.next = next + DRAWS + (thrownAway ? 1 : 0);
            stream.UpdateSafe();
            children[child++] = Combine(ranked, lower, upper, flips);
            continue;
        }
        children[child++] = BreedOneByOne(stream, breeding, ranked);
    }
}

// Children with a crossover draw first: one parent or two, so eighteen or nineteen draws each.
void BreedCrossoverChildren(Stream& stream, const Breeding& breeding, const std::uint16_t* ranked,
                            std::uint16_t* children) {
    constexpr std::size_t MOST_DRAWS = 3 + GENES;
    const std::uint8_t* parentSlot = breeding.parentSlot;
    int child = 0;
    while (child < INDIVIDUALS) {
        std::size_t next = stream.next;
        const std::size_t safe = stream.safe;
        const std::uint16_t* values = stream.values;
        if (next + MOST_DRAWS > safe) {
            children[child++] = BreedOneByOne(stream, breeding, ranked);
            continue;
        }
        for (; child < INDIVIDUALS && next + MOST_DRAWS <= safe; ++child) {
            const std::uint32_t lower = parentSlot[values[next + 1]];
            if (static_cast<int>(values[next] % 100) < breeding.crossover) {
                children[child] =
                    Combine(ranked, lower, parentSlot[values[next + 2]], stream.FlipsAt(next + 3));
                next += MOST_DRAWS;
            } else {
                children[child] = Combine(ranked, lower, lower, stream.FlipsAt(next + 2));
                next += MOST_DRAWS - 1;
            }
        }
        stream.next = next;
    }
}

}  // namespace

void RunWith(const Primitives& primitives, const Experiment& experiment, ExperimentResult& result,
             bool wantOnes, Workspace& workspace) {
    const int discard = experiment.discard;
    const int crossover = experiment.crossover;
    const int mutation = experiment.mutation;
    const bool alwaysTwoParents = crossover >= 100;
    const bool onlyTheBest = discard == INDIVIDUALS - 1;
    const std::uint32_t parentLimit = RejectionLimit(static_cast<std::uint32_t>(100 - discard));
    MakeParentTable(workspace, discard);
    const Breeding breeding{workspace.parentSlot.data(), parentLimit, crossover, mutation};
    // Every limit of an experiment is at least the lower of these two, so no value below it is
    // ever rejected.
    const auto suspectFrom = static_cast<std::uint16_t>(std::min(parentLimit, PERCENT_LIMIT));
    Stream stream(primitives, workspace, experiment.seed, std::clamp(mutation, 0, 100),
                  suspectFrom);

    alignas(32) std::array<std::uint16_t, SORTED_SLOTS> genomes;
    alignas(32) std::array<std::uint16_t, SORTED_SLOTS> ranked;
    genomes.fill(0xFFFF);
    stream.Reserve(INDIVIDUALS * GENES);
    for (int index = 0; index < INDIVIDUALS; ++index) {
        std::uint32_t word = 0;
        if (stream.next + GENES <= stream.safe) {
            word = LowBitsOf(stream.values + stream.next);
            stream.next += GENES;
        } else {
            for (int gene = 0; gene < GENES; ++gene) {
                word |= (stream.Draw(INIT_LIMIT) & 1u) << gene;
            }
            stream.UpdateSafe();
        }
        genomes[index] = static_cast<std::uint16_t>(word);
    }

    for (int generation = 0; generation < GENERATIONS; ++generation) {
        if (wantOnes) primitives.countOnes(genomes.data(), result.ones[generation].data());
        // Over every slot, padding included, and the padding taken off again: a count the compiler
        // makes a vector sum of.
        std::uint32_t sum = 0;
        for (const std::uint16_t genome : genomes) sum += genome;
        result.means[generation] = MeanOf(sum - (SORTED_SLOTS - INDIVIDUALS) * 0xFFFFu);
        // The program breeds once more after the last mean, but that generation is never
        // evaluated: nothing of it reaches a result.
        if (generation + 1 == GENERATIONS) break;

        if (onlyTheBest) {
            // Only rank 99 is ever a parent, and genomes of equal value are interchangeable: the
            // highest genome is all the ranking has to give.
            ranked[RankSlot(INDIVIDUALS - 1)] = HighestOf(genomes.data());
        } else {
            primitives.rank(genomes.data(), ranked.data());
        }
        stream.Reserve(INDIVIDUALS * CHILD_DRAWS_AT_MOST);
        if (alwaysTwoParents && onlyTheBest) {
            BreedTwoParentChildren<true>(stream, breeding, ranked.data(), genomes.data());
        } else if (alwaysTwoParents) {
            BreedTwoParentChildren<false>(stream, breeding, ranked.data(), genomes.data());
        } else {
            BreedCrossoverChildren(stream, breeding, ranked.data(), genomes.data());
        }
    }
}

}  // namespace batch::detail
