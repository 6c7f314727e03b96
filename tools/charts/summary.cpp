// Summarising the per-seed results of one setting.
#include "tools/charts/summary.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace {

// A float as a whole number that orders as the float does (for every value but NaN; -0 below +0).
std::uint32_t OrderKey(float value) {
    const auto bits = __builtin_bit_cast(std::uint32_t, value);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

float FromOrderKey(std::uint32_t key) {
    return __builtin_bit_cast(float, (key & 0x80000000u) != 0 ? key & 0x7FFFFFFFu : ~key);
}

// The values that sorting would put at each of the ranks (each below the count, in any order),
// found without sorting: the keys counted into buckets spread evenly over their range, and only
// the few in a bucket that holds a wanted rank put in order. Each comparison of a sort or a
// selection goes either way at random on such values, so a pass that only counts is several
// times faster than the selection it replaces, for the same values.
std::vector<float> ValuesAtRanks(std::span<const float> values,
                                 std::span<const std::size_t> ranks) {
    constexpr int BUCKET_BITS = 11;
    constexpr std::size_t BUCKETS = std::size_t{1} << BUCKET_BITS;
    std::vector<std::uint32_t> keys(values.size());
    std::uint32_t lowest = UINT32_MAX;
    std::uint32_t highest = 0;
    for (std::size_t index = 0; index < values.size(); ++index) {
        keys[index] = OrderKey(values[index]);
        lowest = std::min(lowest, keys[index]);
        highest = std::max(highest, keys[index]);
    }
    const int shift = std::max(0, static_cast<int>(std::bit_width(highest - lowest)) - BUCKET_BITS);
    std::vector<std::uint32_t> counts(BUCKETS);
    for (const std::uint32_t key : keys) ++counts[(key - lowest) >> shift];

    // The wanted ranks in ascending order, each with its bucket and its place among the bucket's
    // keys.
    std::vector<std::size_t> order(ranks.size());
    for (std::size_t index = 0; index < order.size(); ++index) order[index] = index;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return ranks[a] < ranks[b]; });
    std::vector<std::size_t> bucketOf(ranks.size());
    std::vector<std::size_t> placeIn(ranks.size());
    std::size_t bucket = 0;
    std::size_t before = 0;
    for (const std::size_t wanted : order) {
        assert(ranks[wanted] < values.size() && "a rank lies among the values");
        while (before + counts[bucket] <= ranks[wanted]) before += counts[bucket++];
        bucketOf[wanted] = bucket;
        placeIn[wanted] = ranks[wanted] - before;
    }
    // The keys of every bucket that holds a wanted rank, gathered in one more pass, each bucket's
    // then put in order.
    constexpr std::uint16_t UNWANTED = UINT16_MAX;
    std::vector<std::uint16_t> gatheredAs(BUCKETS, UNWANTED);
    std::vector<std::vector<std::uint32_t>> gathered;
    for (const std::size_t wanted : order) {
        if (gatheredAs[bucketOf[wanted]] != UNWANTED) continue;
        gatheredAs[bucketOf[wanted]] = static_cast<std::uint16_t>(gathered.size());
        gathered.emplace_back().reserve(counts[bucketOf[wanted]]);
    }
    for (const std::uint32_t key : keys) {
        const std::uint16_t as = gatheredAs[(key - lowest) >> shift];
        if (as != UNWANTED) gathered[as].push_back(key);
    }
    for (auto& bucketKeys : gathered) std::sort(bucketKeys.begin(), bucketKeys.end());
    std::vector<float> found(ranks.size());
    for (std::size_t wanted = 0; wanted < ranks.size(); ++wanted)
        found[wanted] = FromOrderKey(gathered[gatheredAs[bucketOf[wanted]]][placeIn[wanted]]);
    return found;
}

}  // namespace

std::vector<double> Percentiles(std::span<const float> values, std::span<const double> fractions) {
    assert(!values.empty() && "a percentile needs values");
    const std::size_t last = values.size() - 1;
    // Each fraction's rank and the two whole ranks beside it.
    std::vector<double> ranks(fractions.size());
    std::vector<std::size_t> neighbours(2 * fractions.size());
    for (std::size_t index = 0; index < fractions.size(); ++index) {
        ranks[index] = fractions[index] * static_cast<double>(last);
        const auto below = static_cast<std::size_t>(std::floor(ranks[index]));
        neighbours[2 * index] = below;
        neighbours[2 * index + 1] = std::min(below + 1, last);
    }
    const std::vector<float> at = ValuesAtRanks(values, neighbours);
    std::vector<double> percentiles(fractions.size());
    for (std::size_t index = 0; index < fractions.size(); ++index) {
        const double low = at[2 * index];
        const double high = at[2 * index + 1];
        percentiles[index] =
            low + (ranks[index] - static_cast<double>(neighbours[2 * index])) * (high - low);
    }
    return percentiles;
}

double Percentile(std::span<const float> values, double fraction) {
    return Percentiles(values, std::span(&fraction, 1))[0];
}

std::int64_t DiversityNumerator(std::span<const std::uint8_t, GENE_POSITIONS> ones, int size) {
    std::int64_t numerator = 0;
    for (const std::uint8_t carriers : ones) numerator += 2 * carriers * (size - carriers);
    return numerator;
}

SettingSummary Summarise(const batch::Experiment& setting,
                         std::span<const batch::ExperimentResult> perSeed, bool withOnes) {
    SettingSummary summary;
    summary.discard = setting.discard;
    summary.mutation = setting.mutation;
    summary.crossover = setting.crossover;
    summary.seeds = static_cast<int>(perSeed.size());
    summary.hasOnes = withOnes;
    // Each record read once, front to back: a record's numbers lie together, while one
    // generation's numbers over the seeds lie a whole record apart.
    const std::size_t seeds = perSeed.size();
    std::vector<float> columns(GENERATIONS * seeds);
    std::array<std::array<long, GENE_POSITIONS>, GENERATIONS> carriers{};
    std::array<std::int64_t, GENERATIONS> differing{};
    for (std::size_t seed = 0; seed < seeds; ++seed) {
        const batch::ExperimentResult& result = perSeed[seed];
        for (std::size_t generation = 0; generation < GENERATIONS; ++generation) {
            columns[generation * seeds + seed] = result.means[generation];
        }
        if (!withOnes) continue;
        for (std::size_t generation = 0; generation < GENERATIONS; ++generation) {
            for (std::size_t position = 0; position < GENE_POSITIONS; ++position) {
                carriers[generation][position] += result.ones[generation][position];
            }
            differing[generation] += DiversityNumerator(result.ones[generation], POPULATION);
        }
    }
    for (std::size_t generation = 0; generation < GENERATIONS; ++generation) {
        const std::span<const float> column(columns.data() + generation * seeds, seeds);
        double sum = 0;
        for (const float mean : column) sum += mean;
        GenerationSummary& row = summary.generations[generation];
        row.mean = sum / static_cast<double>(seeds);
        constexpr std::array DECILES{0.1, 0.5, 0.9};
        const std::vector<double> percentiles = Percentiles(column, DECILES);
        row.p10 = percentiles[0];
        row.p50 = percentiles[1];
        row.p90 = percentiles[2];
        if (!withOnes) continue;
        for (std::size_t position = 0; position < GENE_POSITIONS; ++position) {
            summary.shareOfOnes[generation][position] =
                static_cast<double>(carriers[generation][position]) /
                (static_cast<double>(POPULATION) * static_cast<double>(seeds));
        }
        // Whole numbers summed exactly, then one division.
        summary.diversity[generation] =
            static_cast<double>(differing[generation]) /
            (static_cast<double>(POPULATION * (POPULATION - 1)) * static_cast<double>(seeds));
    }
    return summary;
}
