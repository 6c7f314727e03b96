// The command line of grelvian-series: what it accepts, how it is read, and the usage text.
// Leans on the standard library only. Does not run anything: main() acts on the options.
//
// Each option is one row of the table in series_options.cpp; a new option is a new field here and
// a new row there, and the usage text and error messages follow from the row.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct SeriesOptions {
    // Absent: seed from the millisecond clock, as the program does.
    std::optional<std::uint16_t> seed;
    std::int16_t discard = 0;
    std::int16_t mutationPercent = 2;
    std::int16_t crossoverPercent = 100;
    bool csv = false;
    // Also draw the chart as the program shows it at the end of the animation, into this PNG file.
    std::optional<std::string> png;
    // Whole-pixel enlargement of the PNG.
    int scale = 1;
    bool help = false;
};

struct ParsedOptions {
    SeriesOptions options;
    // Empty when the command line was accepted; otherwise one line (without its newline) naming
    // the argument at fault and what it accepts.
    std::string error;
};

// Reads the arguments after the program name. Stops at --help, which makes every other
// requirement moot.
ParsedOptions ParseSeriesOptions(std::span<const char* const> arguments);

// Several lines, each ending in a newline.
std::string SeriesUsage();
