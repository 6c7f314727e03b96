// The slices hand whole settings to the engine, so that each summary reads one run's records, and
// each setting is summarised on the worker thread that finishes its last experiments, while the
// other workers go on with theirs: the summaries cost no time of their own on every core, and
// nothing waits for them but the slice's last setting.
#include "tools/compare/run_settings.h"

#include <algorithm>
#include <memory>

#include "tools/compare/experiment_slices.h"

std::vector<batch::Experiment> SettingsOf(const ChartSettings& s) {
    std::vector<batch::Experiment> settings;
    for (const int value : Values(s, VariedParameter(s)))
        settings.push_back(SettingExperiment(s, value));
    return settings;
}

std::vector<std::uint16_t> SeedsOf(const ChartSettings& o) {
    std::vector<std::uint16_t> seeds;
    for (int seed = o.firstSeed; seed <= o.lastSeed; ++seed)
        seeds.push_back(static_cast<std::uint16_t>(seed));
    return seeds;
}

std::optional<std::vector<SettingSummary>> RunSummaries(
    std::span<const batch::Experiment> settings, std::span<const std::uint16_t> seeds,
    bool withOnes, unsigned jobs, const std::atomic<bool>* stop,
    const std::function<void(std::size_t done, std::size_t total)>& progress) {
    const std::size_t count = seeds.size();
    std::vector<SettingSummary> summaries(settings.size());
    // How many experiments of each setting are still running; whoever takes the last ones
    // summarises it, once every other worker's records of it are visible.
    const std::unique_ptr<std::atomic<std::size_t>[]> running(
        new std::atomic<std::size_t>[settings.size()]);
    for (std::size_t index = 0; index < settings.size(); ++index) running[index] = count;
    batch::BatchOptions options;
    options.jobs = jobs;
    options.wantOnes = withOnes;
    options.stop = stop;
    options.progress = progress;
    const bool whole = RunInSlices(
        settings, seeds, options, [&](const Slice& slice, std::size_t from, std::size_t to) {
            while (from < to) {
                const std::size_t setting = from / count;
                const std::size_t end = std::min(to, (setting + 1) * count);
                if (running[slice.firstSetting + setting].fetch_sub(
                        end - from, std::memory_order_acq_rel) == end - from) {
                    summaries[slice.firstSetting + setting] =
                        Summarise(slice.experiments[setting * count],
                                  slice.results.subspan(setting * count, count), withOnes);
                }
                from = end;
            }
        });
    if (!whole) return std::nullopt;
    return summaries;
}

std::optional<std::vector<SettingSummary>> RunSettings(
    const CompareOptions& o, const std::atomic<bool>* stop,
    const std::function<void(std::size_t done, std::size_t total)>& progress) {
    const std::vector<batch::Experiment> settings = SettingsOf(o);
    const std::vector<std::uint16_t> seeds = SeedsOf(o);
    return RunSummaries(settings, seeds, NeedsOnes(o), o.jobs, stop, progress);
}
