// One run of the program's experiment shown generation by generation: the 100 genomes of each
// generation as they were evaluated, in rank order, and the run's mean fitness series. Leans on
// the program's own engine, run in the lesson's module, so that the genomes are those the window's
// run had for the same seed and percentages. Knows nothing of how they are shown.
#pragma once

#include <array>
#include <cstdint>

constexpr int REPLAY_GENERATIONS = 60;
constexpr int REPLAY_INDIVIDUALS = 100;

struct ReplayedRun {
    // genomes[g][r]: the genome (gene j as bit j) of rank r in generation g as evaluated, rank 0
    // the lowest fitness; the ranks below the discard share never become parents.
    std::array<std::array<std::uint16_t, REPLAY_INDIVIDUALS>, REPLAY_GENERATIONS> genomes;
    // Entry g is the mean the program plots for generation g.
    std::array<float, REPLAY_GENERATIONS> means;
};

// discard lies in 0 to 99; the percentages may be anything the engine takes.
void ReplayRun(std::uint16_t seed, std::int16_t discard, std::int16_t mutationPercent,
               std::int16_t crossoverPercent, ReplayedRun& run);
