// The command line of grelvian-compare: what it runs (lists of discard, mutation and crossover
// values, a range of seeds), what it writes, and the checks across options that no single option
// can make. Leans on the tools' shared command-line reader. Does not run anything.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/common/command_line.h"

enum class Parameter { DISCARD, MUTATION, CROSSOVER };

struct CompareOptions {
    // Empty until given: the defaults depend on which list varies (see Settle).
    std::vector<int> discard;
    std::vector<int> mutation;
    std::vector<int> crossover;
    int firstSeed = 1;
    int lastSeed = 1000;
    std::optional<std::string> png;
    std::optional<std::string> svg;
    std::optional<std::string> heatmap;
    std::optional<std::string> alleles;
    std::optional<std::string> csv;
    int width = 960;
    int height = 600;
    bool autoYRange = false;
    // 0: every core the process may use.
    unsigned jobs = 0;
};

extern const tools::Tool COMPARE_TOOL;

std::vector<tools::Option> CompareOptionTable(CompareOptions& options);

// Fills in the defaults and checks the options together; returns the reason they cannot run
// together, or an empty string.
std::string Settle(CompareOptions& options);

// The parameter with several values (discard when none has several).
Parameter VariedParameter(const CompareOptions& options);
const std::vector<int>& Values(const CompareOptions& options, Parameter parameter);
// "discard", "mutation", "crossover".
const char* ParameterName(Parameter parameter);
int SeedCount(const CompareOptions& options);
