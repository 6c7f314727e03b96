// The slices hand whole settings to the engine, so that each summary reads one run's records, and
// each setting is summarised on the worker thread that finishes its last experiments, while the
// other workers go on with theirs: the summaries cost no time of their own on every core, and
// nothing waits for them but the slice's last setting.
// The records of a slice are left uninitialised until the engine writes them, so that their pages
// are first touched by the workers, side by side, rather than cleared by this thread.
#include "tools/compare/run_settings.h"

#include <algorithm>
#include <memory>

namespace {

constexpr std::size_t SLICE_EXPERIMENTS = 32768;

}  // namespace

std::optional<std::vector<SettingSummary>> RunSettings(
    const CompareOptions& o, const std::atomic<bool>* stop,
    const std::function<void(std::size_t done, std::size_t total)>& progress) {
    const Parameter varied = VariedParameter(o);
    const std::vector<int>& values = Values(o, varied);
    const auto seeds = static_cast<std::size_t>(SeedCount(o));
    const std::size_t perSlice = std::max<std::size_t>(1, SLICE_EXPERIMENTS / seeds);
    const std::size_t total = values.size() * seeds;
    const bool withOnes = NeedsOnes(o);

    std::vector<SettingSummary> summaries(values.size());
    std::vector<batch::Experiment> experiments;
    // new T[] of a plain record leaves it uninitialised (a vector would clear it here).
    const std::size_t sliceExperiments = std::min(perSlice, values.size()) * seeds;
    const std::unique_ptr<batch::ExperimentResult[]> results(
        new batch::ExperimentResult[sliceExperiments]);
    for (std::size_t first = 0; first < values.size(); first += perSlice) {
        const std::size_t count = std::min(perSlice, values.size() - first);
        experiments.clear();
        for (std::size_t index = first; index < first + count; ++index) {
            batch::Experiment setting = SettingExperiment(o, values[index]);
            for (int seed = o.firstSeed; seed <= o.lastSeed; ++seed) {
                setting.seed = static_cast<std::uint16_t>(seed);
                experiments.push_back(setting);
            }
        }
        const std::span<batch::ExperimentResult> slice(results.get(), experiments.size());
        // How many experiments of each setting of the slice are still running; whoever takes the
        // last ones summarises it, once every other worker's records of it are visible.
        const std::unique_ptr<std::atomic<std::size_t>[]> running(
            new std::atomic<std::size_t>[count]);
        for (std::size_t index = 0; index < count; ++index) running[index] = seeds;
        batch::BatchOptions options;
        options.jobs = o.jobs;
        options.wantOnes = withOnes;
        options.stop = stop;
        options.finished = [&](std::size_t from, std::size_t to) {
            while (from < to) {
                const std::size_t setting = from / seeds;
                const std::size_t end = std::min(to, (setting + 1) * seeds);
                if (running[setting].fetch_sub(end - from, std::memory_order_acq_rel) ==
                    end - from) {
                    summaries[first + setting] =
                        Summarise(experiments[setting * seeds],
                                  slice.subspan(setting * seeds, seeds), withOnes);
                }
                from = end;
            }
        };
        const std::size_t before = first * seeds;
        if (progress) {
            options.progress = [&](std::size_t done, std::size_t) {
                progress(before + done, total);
            };
        }
        if (!batch::RunBatch(experiments, slice, options)) return std::nullopt;
    }
    return summaries;
}
