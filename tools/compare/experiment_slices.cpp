// The slices of experiment_slices.h: one run of the engine over every experiment, its records in
// a ring of whole settings that the engine reuses as soon as the caller is done with them, so
// that no worker waits at the end of one slice for the others before the next starts. The ring's
// records are left uninitialised until the engine writes them, so that their pages are first
// touched by the workers, side by side, rather than cleared by this thread.
#include "tools/compare/experiment_slices.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Enough records that the workers go on while a finished setting is summarised, few enough that
// the ring stays in the processor's last cache: 8192 of 1200 bytes.
constexpr std::size_t RING_EXPERIMENTS = 8192;

}  // namespace

bool RunInSlices(std::span<const batch::Experiment> settings, std::span<const std::uint16_t> seeds,
                 const batch::BatchOptions& options, const SliceFinished& finished) {
    const std::size_t count = seeds.size();
    // At least two settings, so that the next one runs while the last is summarised.
    const std::size_t perSlice =
        std::min(settings.size(), std::max<std::size_t>(2, RING_EXPERIMENTS / count));
    const std::size_t ring = perSlice * count;
    std::vector<batch::Experiment> experiments;
    experiments.reserve(settings.size() * count);
    for (const batch::Experiment& setting : settings) {
        for (const std::uint16_t seed : seeds) {
            experiments.push_back(setting);
            experiments.back().seed = seed;
        }
    }
    // new T[] of a plain record leaves it uninitialised (a vector would clear it here).
    const std::unique_ptr<batch::ExperimentResult[]> results(new batch::ExperimentResult[ring]);
    const std::span<const batch::Experiment> all(experiments);
    batch::BatchOptions ringOptions = options;
    ringOptions.reuseGroup = count;
    // A chunk that runs on past the ring's end goes to the caller as the two slices it lies in.
    ringOptions.finished = [&](std::size_t from, std::size_t to) {
        while (from < to) {
            const std::size_t pass = from / ring;
            const std::size_t passEnd = std::min(to, (pass + 1) * ring);
            const Slice slice{pass * perSlice, all.subspan(pass * ring),
                              std::span(results.get(), ring)};
            finished(slice, from - pass * ring, passEnd - pass * ring);
            from = passEnd;
        }
    };
    return batch::RunBatch(experiments, std::span(results.get(), ring), ringOptions);
}
