// Every setting over every seed on the batch engine, its records a few thousand experiments at a
// time, so that the engine's records of a long run never all sit in memory at once. Each slice
// holds whole settings, seeds in the order given, and its records are handed to the caller on the
// engine's worker threads as soon as they are filled, while the other workers go on, into the
// next slice too: there is no pause between slices.
// Leans on the batch engine. Keeps nothing: what a slice's records become is the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "engine/batch/batch_engine.h"

struct Slice {
    // The experiments of settings firstSetting on, seed by seed within each setting, with their
    // results at the same indexes.
    std::size_t firstSetting;
    std::span<const batch::Experiment> experiments;
    std::span<const batch::ExperimentResult> results;
};

// Called on a worker thread, from several at once, as soon as the slice's results [first, end)
// are filled: each experiment once in a complete run. A setting's records are the caller's until
// the call for the last of them returns; then the engine may fill them anew for a later slice.
using SliceFinished = std::function<void(const Slice& slice, std::size_t first, std::size_t end)>;

// Runs each setting (its seed field unused) with each seed. The options' progress, if any, counts
// over the whole run; their finished is replaced by the slices' own. Returns false when the stop
// flag ended the run.
bool RunInSlices(std::span<const batch::Experiment> settings, std::span<const std::uint16_t> seeds,
                 const batch::BatchOptions& options, const SliceFinished& finished);
