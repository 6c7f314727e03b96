// The command line of grelvian-compare: the settings it runs (chart_settings.h), what it writes,
// and the checks across options that no single option can make. Leans on the tools' shared
// command-line reader. Does not run anything.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/charts/chart_settings.h"
#include "tools/common/command_line.h"

struct CompareOptions : ChartSettings {
    std::optional<std::string> png;
    std::optional<std::string> svg;
    std::optional<std::string> heatmap;
    std::optional<std::string> alleles;
    std::optional<std::string> diversity;
    std::optional<std::string> csv;
    // 0: every core the process may use.
    unsigned jobs = 0;
};

extern const tools::Tool COMPARE_TOOL;

std::vector<tools::Option> CompareOptionTable(CompareOptions& options);

// Fills in the defaults and checks the options together; returns the reason they cannot run
// together, or an empty string.
std::string Settle(CompareOptions& options);

// Whether a picture's file name ends in .svg, in any case (a PNG otherwise).
bool NamesSvg(std::string_view name);

// Whether the outputs asked for need the counts of 1s at each gene position, which cost the
// engine time: the alleles, the diversity and the CSV's diversity column.
bool NeedsOnes(const CompareOptions& options);
