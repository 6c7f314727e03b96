// What a comparison runs and how its pictures are sized, shared by grelvian-compare and the web
// page: the lists of discard, mutation and crossover values (one of them may vary), the range of
// seeds, the pictures' size and the chart's fitness range; the command-line rows that read them,
// the defaults and the checks across them. Leans on the tools' shared command-line reader and the
// batch engine's experiment record. Runs nothing and knows nothing of output files.
#pragma once

#include <string>
#include <vector>

#include "engine/batch/batch_engine.h"
#include "tools/common/command_line.h"

enum class Parameter { DISCARD, MUTATION, CROSSOVER };

struct ChartSettings {
    // Empty until given: the defaults depend on which list varies (see SettleSettings).
    std::vector<int> discard;
    std::vector<int> mutation;
    std::vector<int> crossover;
    int firstSeed = 1;
    int lastSeed = 1000;
    int width = 960;
    int height = 600;
    bool autoYRange = false;
};

// The rows for --discard, --mutation, --crossover, --seeds, --size and --y-range.
std::vector<tools::Option> SettingsOptionTable(ChartSettings& settings);

// Fills in the defaults and checks the lists together; returns the reason they cannot run
// together, or an empty string.
std::string SettleSettings(ChartSettings& settings);

// The parameter with several values (discard when none has several).
Parameter VariedParameter(const ChartSettings& settings);
const std::vector<int>& Values(const ChartSettings& settings, Parameter parameter);
// "discard", "mutation", "crossover".
const char* ParameterName(Parameter parameter);
int SeedCount(const ChartSettings& settings);
// The experiment of the setting in which the varied parameter takes this value, with seed 0.
batch::Experiment SettingExperiment(const ChartSettings& settings, int value);
