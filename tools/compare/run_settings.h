// Running every setting of grelvian-compare over its seeds on the batch engine and summarising
// each, in slices that keep the engine's records of a few thousand experiments in memory at once.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "tools/charts/summary.h"
#include "tools/compare/compare_options.h"

// One per value of the varied parameter, in the order given; empty optional when stop was set.
std::optional<std::vector<SettingSummary>> RunSettings(
    const CompareOptions& options, const std::atomic<bool>* stop,
    const std::function<void(std::size_t done, std::size_t total)>& progress);
