// What grelvian-compare and the web page draw and print: for one setting of the parameters, each
// generation's mean fitness over the seeds with its 10th, 50th and 90th percentiles, and on
// request the share of individuals carrying a 1 at each gene position and the population's
// diversity. Leans on the batch engine's result records.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/batch/batch_engine.h"

constexpr int GENERATIONS = 60;
constexpr int GENE_POSITIONS = 16;
constexpr int POPULATION = 100;

struct GenerationSummary {
    double mean = 0;
    double p10 = 0;
    double p50 = 0;
    double p90 = 0;
};

struct SettingSummary {
    int discard = 0;
    int mutation = 0;
    int crossover = 0;
    int seeds = 0;
    std::array<GenerationSummary, GENERATIONS> generations{};
    // shareOfOnes[g][p]: of all individuals of generation g over all seeds, the share carrying a 1
    // at gene position p; filled only from results that hold the counts.
    std::array<std::array<double, GENE_POSITIONS>, GENERATIONS> shareOfOnes{};
    // diversity[g]: the expected number of genes in which two distinct individuals of generation
    // g differ, the mean over the seeds; filled only from results that hold the counts.
    std::array<double, GENERATIONS> diversity{};
    bool hasOnes = false;
};

// Twice the number of differing genes summed over every pair of distinct individuals of a
// population of this size with these counts of 1s at each position: sum of 2 * c * (size - c).
// Over size * (size - 1) it is the expected number of genes in which two distinct individuals
// differ. A whole number, so that a sum over seeds and one division give the same value in every
// build.
std::int64_t DiversityNumerator(std::span<const std::uint8_t, GENE_POSITIONS> ones, int size);

// The percentile of the values by linear interpolation between the two nearest ranks (rank
// fraction * (n - 1), counted from 0), as spreadsheets' PERCENTILE computes it.
double Percentile(std::span<const float> values, double fraction);
// The percentiles at each of the fractions, as Percentile gives them, for less than one by one.
std::vector<double> Percentiles(std::span<const float> values, std::span<const double> fractions);

// The summary of one setting's results, one result per seed.
SettingSummary Summarise(const batch::Experiment& setting,
                         std::span<const batch::ExperimentResult> perSeed, bool withOnes);
