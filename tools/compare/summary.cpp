// Summarising the per-seed results of one setting.
#include "tools/compare/summary.h"

#include <algorithm>
#include <cassert>
#include <cmath>

// Interpolates linearly between the two nearest ranks, and reorders values on the way. For ten
// values and fraction 0.1 the rank is 0.9, so the result lies nine tenths of the way from the
// smallest to the second smallest.
double Percentile(std::vector<float>& values, double fraction) {
    assert(!values.empty() && "a percentile needs values");
    const double rank = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // A full sort is not needed: this puts the right value at below and nothing smaller after it,
    // so the next rank is simply the least of the tail.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(below),
                     values.end());
    const double low = values[below];
    // The top rank, or a single value, has no upper neighbour.
    if (below + 1 >= values.size()) return low;
    const double high =
        *std::min_element(values.begin() + static_cast<std::ptrdiff_t>(below) + 1, values.end());
    return low + (rank - static_cast<double>(below)) * (high - low);
}

// Needs at least one seed, for the mean's division and for Percentile.
SettingSummary Summarise(const batch::Experiment& setting,
                         std::span<const batch::ExperimentResult> perSeed, bool withOnes) {
    SettingSummary summary;
    summary.discard = setting.discard;
    summary.mutation = setting.mutation;
    summary.crossover = setting.crossover;
    summary.seeds = static_cast<int>(perSeed.size());
    std::vector<float> column(perSeed.size());
    for (int generation = 0; generation < GENERATIONS; ++generation) {
        double sum = 0;
        for (std::size_t seed = 0; seed < perSeed.size(); ++seed) {
            // Refilled for every generation, since Percentile shuffles the column; its order does
            // not matter to the next call.
            column[seed] = perSeed[seed].means[static_cast<std::size_t>(generation)];
            sum += column[seed];
        }
        GenerationSummary& row = summary.generations[static_cast<std::size_t>(generation)];
        row.mean = sum / static_cast<double>(perSeed.size());
        row.p10 = Percentile(column, 0.1);
        row.p50 = Percentile(column, 0.5);
        row.p90 = Percentile(column, 0.9);
        if (!withOnes) continue;
        for (int position = 0; position < GENE_POSITIONS; ++position) {
            long carriers = 0;
            for (const auto& result : perSeed)
                carriers += result.ones[static_cast<std::size_t>(generation)]
                                       [static_cast<std::size_t>(position)];
            // Each seed counts for 100: two seeds with 30 and 50 carriers give 80 / 200, a share
            // of 0.4.
            summary.shareOfOnes[static_cast<std::size_t>(generation)]
                               [static_cast<std::size_t>(position)] =
                static_cast<double>(carriers) / (100.0 * static_cast<double>(perSeed.size()));
        }
    }
    return summary;
}
