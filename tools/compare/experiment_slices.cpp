// The slices of experiment_slices.h: as many whole settings as fit in SLICE_EXPERIMENTS, at least
// one. The records of a slice are left uninitialised until the engine writes them, so that their
// pages are first touched by the workers, side by side, rather than cleared by this thread.
#include "tools/compare/experiment_slices.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t SLICE_EXPERIMENTS = 32768;

}  // namespace

bool RunInSlices(std::span<const batch::Experiment> settings, std::span<const std::uint16_t> seeds,
                 const batch::BatchOptions& options, const SliceFinished& finished) {
    const std::size_t perSlice = std::max<std::size_t>(1, SLICE_EXPERIMENTS / seeds.size());
    const std::size_t total = settings.size() * seeds.size();
    std::vector<batch::Experiment> experiments;
    // new T[] of a plain record leaves it uninitialised (a vector would clear it here).
    const std::unique_ptr<batch::ExperimentResult[]> results(
        new batch::ExperimentResult[std::min(perSlice, settings.size()) * seeds.size()]);
    for (std::size_t first = 0; first < settings.size(); first += perSlice) {
        const std::size_t count = std::min(perSlice, settings.size() - first);
        experiments.clear();
        for (const batch::Experiment& setting : settings.subspan(first, count)) {
            for (const std::uint16_t seed : seeds) {
                experiments.push_back(setting);
                experiments.back().seed = seed;
            }
        }
        const std::span<batch::ExperimentResult> records(results.get(), experiments.size());
        const Slice slice{first, experiments, records};
        batch::BatchOptions sliceOptions = options;
        sliceOptions.finished = [&](std::size_t from, std::size_t to) {
            finished(slice, from, to);
        };
        if (options.progress) {
            const std::size_t before = first * seeds.size();
            sliceOptions.progress = [&options, before, total](std::size_t done, std::size_t) {
                options.progress(before + done, total);
            };
        }
        if (!batch::RunBatch(experiments, records, sliceOptions)) return false;
    }
    return true;
}
