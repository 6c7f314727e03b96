// The session's settings go through the tool's own option rows and checks.
#include "tools/charts/chart_session.h"

#include <algorithm>

// Carries one comparison from its options to its finished pictures. Configure must succeed first:
// it lists the experiments and makes room for one summary per setting. Summarise then fills the
// settings in any order, and Svg and Csv give empty strings until all are filled. Configure drops
// the earlier comparison before reading, so a refusal leaves nothing to draw.
ChartSession::ChartSession(FontMetrics fonts) : fonts(std::move(fonts)) {}

std::string ChartSession::Configure(std::span<const std::string> options) {
    configured = false;
    experiments.clear();
    summaries.clear();
    summarised.clear();
    settings = {};
    // The rows write into the settings member itself, so it is reset before they are used.
    const std::vector<tools::Option> table = SettingsOptionTable(settings);
    std::vector<std::string> words = {"grelvian-compare"};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // These pointers lead into the words' own buffers, so the list must be complete before this
    // loop and stay unchanged while it is read.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const tools::CommandLine read =
        tools::ReadCommandLine(table, static_cast<int>(words.size()), argv.data());
    if (read.request == tools::Request::REFUSED) return read.error;
    if (read.request != tools::Request::RUN) return "only settings are read here";
    if (std::string error = SettleSettings(settings); !error.empty()) return error;
    // Summarise depends on this order, each setting's seeds standing together.
    for (const int value : Values(settings, VariedParameter(settings))) {
        batch::Experiment setting = SettingExperiment(settings, value);
        for (int seed = settings.firstSeed; seed <= settings.lastSeed; ++seed) {
            setting.seed = static_cast<std::uint16_t>(seed);
            experiments.push_back(setting);
        }
    }
    summaries.resize(Values(settings, VariedParameter(settings)).size());
    summarised.assign(summaries.size(), false);
    configured = true;
    return {};
}

int ChartSession::SeedCount() const { return configured ? ::SeedCount(settings) : 0; }

bool ChartSession::Summarise(std::size_t setting,
                             std::span<const batch::ExperimentResult> results) {
    const auto seeds = static_cast<std::size_t>(SeedCount());
    if (!configured || setting >= summaries.size() || results.size() != seeds) return false;
    // The setting's first experiment stands for it: with 1000 seeds, setting 2 starts at
    // experiment 2000.
    summaries[setting] = ::Summarise(experiments[setting * seeds], results, true);
    summarised[setting] = true;
    return true;
}

bool ChartSession::Complete() const {
    return configured &&
           std::all_of(summarised.begin(), summarised.end(), [](bool d) { return d; });
}

std::string ChartSession::Svg(ChartKind kind) const {
    return Complete() ? ChartSvg(kind, settings, summaries, fonts) : std::string();
}

std::string ChartSession::Csv(CsvForm form) const {
    return Complete() ? CsvTable(summaries, form) : std::string();
}
