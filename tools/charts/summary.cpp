// Summarising the per-seed results of one setting.
#include "tools/charts/summary.h"

#include <algorithm>
#include <cassert>
#include <cmath>

double Percentile(std::span<float> values, double fraction) {
    assert(!values.empty() && "a percentile needs values");
    const double rank = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(below),
                     values.end());
    const double low = values[below];
    if (below + 1 >= values.size()) return low;
    const double high =
        *std::min_element(values.begin() + static_cast<std::ptrdiff_t>(below) + 1, values.end());
    return low + (rank - static_cast<double>(below)) * (high - low);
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
        const std::span<float> column(columns.data() + generation * seeds, seeds);
        double sum = 0;
        for (const float mean : column) sum += mean;
        GenerationSummary& row = summary.generations[generation];
        row.mean = sum / static_cast<double>(seeds);
        row.p10 = Percentile(column, 0.1);
        row.p50 = Percentile(column, 0.5);
        row.p90 = Percentile(column, 0.9);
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
