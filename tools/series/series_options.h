// The command line of grelvian-series: what it accepts and the usage text.
// Leans on the tools' shared command-line reader. Does not run anything: main() acts on the
// options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/command_line.h"

struct SeriesOptions {
    // Absent: seed from the millisecond clock, as the program does.
    std::optional<std::uint16_t> seed;
    std::int16_t discard = 0;
    std::int16_t mutationPercent = 2;
    std::int16_t crossoverPercent = 100;
    bool csv = false;
    // Also draw the chart as the program shows it at the end of the animation, into this PNG file;
    // "-" puts the picture on standard output in place of the means.
    std::optional<std::string> png;
    // Whole-pixel enlargement of the PNG.
    int scale = 1;
};

extern const tools::Tool SERIES_TOOL;

// The table of options, each row storing into options.
std::vector<tools::Option> SeriesOptionTable(SeriesOptions& options);
