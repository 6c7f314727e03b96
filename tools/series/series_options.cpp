// The option table of grelvian-series.
#include "tools/series/series_options.h"

// Pairs the tool's name and usage text with a table whose rows each give an option's name, help
// and a callback that stores the value.
const tools::Tool SERIES_TOOL{
    "grelvian-series", "--discard D [OPTION]...",
    "Runs one experiment with the program's engine and prints the mean fitness of each of its 60 "
    "generations, generation 0 first."};

// The callbacks hold o by reference, so the options must outlive the table. The bounds fit the
// fields they feed (65535 is the largest uint16_t), so the casts lose nothing within them.
// Defaults quoted in the help repeat the initialisers in SeriesOptions and must change with them.
std::vector<tools::Option> SeriesOptionTable(SeriesOptions& o) {
    std::vector<tools::Option> table = {
        tools::WholeNumberOption("seed", "S",
                                 "seed of the generator (default: the clock, printed on stderr)", 0,
                                 65535, [&o](long v) { o.seed = static_cast<std::uint16_t>(v); }),
        tools::WholeNumberOption(
            "discard", "D", "percentage of lowest-ranked individuals that never become parents", 0,
            99, [&o](long v) { o.discard = static_cast<std::int16_t>(v); }),
        tools::WholeNumberOption(
            "mutation", "M", "percent chance of flipping each gene (default 2)", 0, 100,
            [&o](long v) { o.mutationPercent = static_cast<std::int16_t>(v); }),
        tools::WholeNumberOption(
            "crossover", "C", "percent chance that a child has a second parent (default 100)", 0,
            100, [&o](long v) { o.crossoverPercent = static_cast<std::int16_t>(v); }),
        tools::SwitchOption("csv", "print a header and generation,mean_fitness rows",
                            [&o] { o.csv = true; }),
        tools::OutputFileOption("png",
                                "also draw the finished chart into this PNG file (with -, the "
                                "picture goes to standard output in place of the means)",
                                [&o](std::string_view v) { o.png = std::string(v); }),
        tools::WholeNumberOption("scale", "N", "enlarge the PNG by whole pixels (default 1)", 1, 8,
                                 [&o](long v) { o.scale = static_cast<int>(v); }),
    };
    // Index 1 is the discard row, so a row inserted or moved ahead of it means changing this index
    // too.
    table[1].required = true;
    return table;
}
