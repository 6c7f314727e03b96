// One comparison made by a caller that runs the experiments itself, as the web page does on its
// workers: settings read from the same options grelvian-compare takes, the experiments to run,
// each setting's results handed back and summarised, then the pictures as SVG and the CSV, the
// very bytes grelvian-compare writes for the same options. Leans on the settings, the summaries
// and the pictures' entry; runs nothing itself.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/batch/batch_engine.h"
#include "tools/charts/chart_pictures.h"

class ChartSession {
public:
    explicit ChartSession(FontMetrics fonts);

    // Reads the options --discard, --mutation, --crossover, --seeds, --size and --y-range, each
    // as "--name=value", as grelvian-compare reads them; forgets any earlier settings and
    // results. Returns the reason when they are refused (the settings are then unusable), or an
    // empty string.
    std::string Configure(std::span<const std::string> options);

    const ChartSettings& Settings() const { return settings; }
    // Setting after setting (one per value of the varied parameter, in the order given), seed
    // after seed within each.
    const std::vector<batch::Experiment>& Experiments() const { return experiments; }
    std::size_t SettingCount() const { return summaries.size(); }
    int SeedCount() const;

    // The results of one setting's experiments, in the order Experiments lists them, with the
    // counts of 1s. False when the setting or the number of results is wrong.
    bool Summarise(std::size_t setting, std::span<const batch::ExperimentResult> results);
    // Whether every setting has been summarised since Configure.
    bool Complete() const;

    // Empty until Complete.
    std::string Svg(ChartKind kind) const;
    std::string Csv(CsvForm form) const;

private:
    FontMetrics fonts;
    ChartSettings settings;
    bool configured = false;
    std::vector<batch::Experiment> experiments;
    std::vector<SettingSummary> summaries;
    std::vector<bool> summarised;
};
