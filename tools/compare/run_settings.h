// Running every setting of grelvian-compare over its seeds on the batch engine and summarising
// each, in slices that keep the engine's records of a few thousand experiments in memory at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "tools/charts/summary.h"
#include "tools/compare/compare_options.h"

// The settled settings, one per value of the varied parameter in the order given, each with seed
// 0; and their seeds, first to last.
std::vector<batch::Experiment> SettingsOf(const ChartSettings& settings);
std::vector<std::uint16_t> SeedsOf(const ChartSettings& settings);

// The summary of each setting over the seeds (at least one), on jobs threads (0: every core);
// empty optional when stop was set.
std::optional<std::vector<SettingSummary>> RunSummaries(
    std::span<const batch::Experiment> settings, std::span<const std::uint16_t> seeds,
    bool withOnes, unsigned jobs, const std::atomic<bool>* stop,
    const std::function<void(std::size_t done, std::size_t total)>& progress);

// RunSummaries of the settled options' settings and seeds. One per value of the varied parameter,
// in the order given; empty optional when stop was set.
std::optional<std::vector<SettingSummary>> RunSettings(
    const CompareOptions& options, const std::atomic<bool>* stop,
    const std::function<void(std::size_t done, std::size_t total)>& progress);
