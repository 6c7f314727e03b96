// The option table of grelvian-compare and the checks across its options.
#include "tools/compare/compare_options.h"

namespace {

// Builds the table of options that fills a CompareOptions, and checks the result once the command
// line has been read. CompareOptionTable joins the shared settings options with the outputs and
// the job count, each storing what it reads through a reference. Settle then looks across the
// options for combinations that cannot run. EndsWith, which serves both the picture options and
// NamesSvg, folds only the text's ASCII capitals, so the ending passed to it must be in lower
// case.
bool EndsWith(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    for (std::size_t index = 0; index < end.size(); ++index) {
        const char c = text[text.size() - end.size() + index];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != end[index]) return false;
    }
    return true;
}

// Makes an option whose file name also selects the format, so the ending is checked as the option
// is read. The reader holds a reference to the field, which must outlive the option.
tools::Option PictureOption(std::string_view name, std::string meaning,
                            std::optional<std::string>& into) {
    return tools::Option{name,
                         "FILE",
                         std::move(meaning),
                         "a file name ending in .png or .svg",
                         false,
                         [&into](std::string_view text) {
                             // A refused name leaves the field as it was. "-" has neither ending,
                             // so a picture option cannot name standard output.
                             if (!EndsWith(text, ".png") && !EndsWith(text, ".svg")) return false;
                             into = std::string(text);
                             return true;
                         }};
}

tools::Option FileOption(std::string_view name, std::string meaning,
                         std::optional<std::string>& into) {
    return tools::OutputFileOption(name, std::move(meaning),
                                   [&into](std::string_view text) { into = std::string(text); });
}

}  // namespace

// The outputs are listed in this text, in the table, and in Settle's array and its message; a new
// one has to be added to each.
const tools::Tool COMPARE_TOOL{
    "grelvian-compare", "[OPTION]... OUTPUT...",
    "Runs the program's experiment for every value of one parameter over many seeds, and draws "
    "the mean fitness of each generation with its 10-90 % band, as a chart, a heatmap, the share "
    "of 1s at each gene position or the population's diversity, with the numbers as CSV. The "
    "outputs are --png, --svg, --heatmap, --alleles, --diversity and --csv; at least one is "
    "needed."};

// The options keep references into o, so it must stay alive and in place for as long as the table
// is used.
std::vector<tools::Option> CompareOptionTable(CompareOptions& o) {
    std::vector<tools::Option> table = SettingsOptionTable(o);
    // Built apart and then moved into the settings table at index 4, so that table must hold at
    // least four options.
    std::vector<tools::Option> outputs = {
        FileOption("png", "draw the chart of the means into this PNG file", o.png),
        FileOption("svg", "draw the chart of the means into this SVG file", o.svg),
        PictureOption("heatmap",
                      "draw each value of the varied parameter against the generations, coloured "
                      "by mean fitness",
                      o.heatmap),
        PictureOption("alleles",
                      "draw each gene position against the generations, coloured by the share of "
                      "individuals carrying a 1, one picture beside the other for each setting; "
                      "the CSV then holds these shares",
                      o.alleles),
        PictureOption("diversity",
                      "draw the population's diversity: the expected number of genes in which "
                      "two of its individuals differ",
                      o.diversity),
        FileOption("csv",
                   "write the numbers as CSV: a row per setting and generation with discard, "
                   "mutation, crossover, generation, seeds, mean, p10, p50, p90 and diversity "
                   "(with --alleles: a row per setting, generation and gene with discard, "
                   "mutation, crossover, generation, seeds, gene and share)",
                   o.csv),
    };
    // The outputs after the lists and the seeds, the size and range after the outputs, as --help
    // has always listed them.
    table.insert(table.begin() + 4, std::make_move_iterator(outputs.begin()),
                 std::make_move_iterator(outputs.end()));
    // The range of 0 to 4096 is what lets the cast to unsigned keep the value. The short name
    // below is given through back(), so this option must be the last one added when that line
    // runs.
    table.push_back(tools::WholeNumberOption(
        "jobs", "N", "experiments run side by side (default, or 0: every core the process may use)",
        0, 4096, [&o](long v) { o.jobs = static_cast<unsigned>(v); }));
    // As make and xargs take it.
    table.back().shortName = 'j';
    return table;
}

// The settings are settled first, and the first problem found is the one returned.
std::string Settle(CompareOptions& o) {
    if (std::string error = SettleSettings(o); !error.empty()) return error;
    // Pointers to the fields, so that one loop can count them all without copying a name.
    const std::optional<std::string>* outputs[] = {&o.png,     &o.svg,       &o.heatmap,
                                                   &o.alleles, &o.diversity, &o.csv};
    int given = 0;
    int toStandardOutput = 0;
    for (const auto* output : outputs) {
        given += output->has_value();
        // The has_value test comes first because an output that was not given must not be
        // dereferenced. With --png a.png --csv - the counts are 2 given and 1 to standard output,
        // which passes; with - for both, the second count is 2 and the run is refused.
        toStandardOutput += output->has_value() && **output == "-";
    }
    if (given == 0)
        return "nothing to write: give --png, --svg, --heatmap, --alleles, --diversity or --csv";
    if (toStandardOutput > 1) return "only one output can go to standard output (-)";
    return {};
}

bool NamesSvg(std::string_view name) { return EndsWith(name, ".svg"); }

// One of these three is enough; --png, --svg and --heatmap on their own give false.
bool NeedsOnes(const CompareOptions& o) {
    return o.alleles.has_value() || o.diversity.has_value() || o.csv.has_value();
}
