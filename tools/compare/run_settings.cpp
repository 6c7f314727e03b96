// The slices hand whole settings to the engine, so that each summary reads one run's records.
// The summaries of a slice are made side by side too: made one after the other they would cost a
// fifth of the engine's time on every core.
#include "tools/compare/run_settings.h"

#include <algorithm>
#include <thread>

namespace {

constexpr std::size_t SLICE_EXPERIMENTS = 32768;

batch::Experiment SettingFor(const CompareOptions& o, Parameter varied, int value) {
    batch::Experiment setting{0, static_cast<std::int16_t>(o.discard.front()),
                              static_cast<std::int16_t>(o.mutation.front()),
                              static_cast<std::int16_t>(o.crossover.front())};
    if (varied == Parameter::DISCARD) setting.discard = static_cast<std::int16_t>(value);
    if (varied == Parameter::MUTATION) setting.mutation = static_cast<std::int16_t>(value);
    if (varied == Parameter::CROSSOVER) setting.crossover = static_cast<std::int16_t>(value);
    return setting;
}

// Summaries of count settings of seeds results each, on up to jobs threads.
void SummariseSlice(std::span<const batch::Experiment> experiments,
                    std::span<const batch::ExperimentResult> results, std::size_t seeds,
                    bool withOnes, unsigned jobs, std::span<SettingSummary> summaries) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t index; (index = next++) < summaries.size();) {
            summaries[index] = Summarise(experiments[index * seeds],
                                         results.subspan(index * seeds, seeds), withOnes);
        }
    };
    std::vector<std::jthread> helpers;
    const unsigned threads = std::min<std::size_t>(jobs, summaries.size());
    for (unsigned helper = 1; helper < threads; ++helper) helpers.emplace_back(work);
    work();
}

}  // namespace

std::optional<std::vector<SettingSummary>> RunSettings(
    const CompareOptions& o, const std::atomic<bool>* stop,
    const std::function<void(std::size_t done, std::size_t total)>& progress) {
    const Parameter varied = VariedParameter(o);
    const std::vector<int>& values = Values(o, varied);
    const auto seeds = static_cast<std::size_t>(SeedCount(o));
    const std::size_t perSlice = std::max<std::size_t>(1, SLICE_EXPERIMENTS / seeds);
    const std::size_t total = values.size() * seeds;

    const unsigned jobs = o.jobs > 0 ? o.jobs : batch::AvailableCores();
    std::vector<SettingSummary> summaries;
    std::vector<batch::Experiment> experiments;
    std::vector<batch::ExperimentResult> results;
    for (std::size_t first = 0; first < values.size(); first += perSlice) {
        const std::size_t count = std::min(perSlice, values.size() - first);
        experiments.clear();
        for (std::size_t index = first; index < first + count; ++index) {
            batch::Experiment setting = SettingFor(o, varied, values[index]);
            for (int seed = o.firstSeed; seed <= o.lastSeed; ++seed) {
                setting.seed = static_cast<std::uint16_t>(seed);
                experiments.push_back(setting);
            }
        }
        results.resize(experiments.size());
        batch::BatchOptions options;
        options.jobs = o.jobs;
        options.wantOnes = o.alleles.has_value();
        options.stop = stop;
        const std::size_t before = first * seeds;
        if (progress) {
            options.progress = [&](std::size_t done, std::size_t) {
                progress(before + done, total);
            };
        }
        if (!batch::RunBatch(experiments, results, options)) return std::nullopt;
        summaries.resize(first + count);
        SummariseSlice(experiments, results, seeds, options.wantOnes, jobs,
                       std::span(summaries).subspan(first, count));
    }
    return summaries;
}
