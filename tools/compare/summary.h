// What grelvian-compare draws and prints: for one setting of the parameters, each generation's
// mean fitness over the seeds with its 10th, 50th and 90th percentiles, and on request the share
// of individuals carrying a 1 at each gene position. Leans on the batch engine's result records.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/batch/batch_engine.h"

constexpr int GENERATIONS = 60;
constexpr int GENE_POSITIONS = 16;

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
};

// The percentile of the values by linear interpolation between the two nearest ranks (rank
// fraction * (n - 1), counted from 0), as spreadsheets' PERCENTILE computes it. Reorders values.
double Percentile(std::span<float> values, double fraction);

// The summary of one setting's results, one result per seed.
SettingSummary Summarise(const batch::Experiment& setting,
                         std::span<const batch::ExperimentResult> perSeed, bool withOnes);
