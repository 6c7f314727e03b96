// The option table of grelvian-compare and the checks across its options.
#include "tools/compare/compare_options.h"

#include "tools/common/whole_number.h"
#include "tools/compare/parameter_list.h"

namespace {

constexpr int SMALLEST_SIDE = 200;
constexpr int LARGEST_SIDE = 10000;

tools::Option ListOption(std::string_view name, std::string meaning, int low, int high,
                         std::vector<int>& into) {
    return tools::Option{name,
                         "LIST",
                         std::move(meaning),
                         "values from " + std::to_string(low) + " to " + std::to_string(high) +
                             " as in 0,30,60 or 0-99 or 0-99:10, none twice",
                         false,
                         [&into, low, high](std::string_view text) {
                             auto values = ReadParameterList(text, low, high);
                             if (!values) return false;
                             into = std::move(*values);
                             return true;
                         }};
}

bool EndsWith(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    for (std::size_t index = 0; index < end.size(); ++index) {
        const char c = text[text.size() - end.size() + index];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != end[index]) return false;
    }
    return true;
}

tools::Option PictureOption(std::string_view name, std::string meaning,
                            std::optional<std::string>& into) {
    return tools::Option{name,
                         "FILE",
                         std::move(meaning),
                         "a file name ending in .png or .svg",
                         false,
                         [&into](std::string_view text) {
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

bool ReadSeeds(std::string_view text, CompareOptions& o) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        const auto count = tools::ReadWholeNumber(text);
        if (!count || *count < 1 || *count > 65535) return false;
        o.firstSeed = 1;
        o.lastSeed = static_cast<int>(*count);
        return true;
    }
    const auto first = tools::ReadWholeNumber(text.substr(0, dash));
    const auto last = tools::ReadWholeNumber(text.substr(dash + 1));
    if (!first || !last || *first > *last || *last > 65535) return false;
    o.firstSeed = static_cast<int>(*first);
    o.lastSeed = static_cast<int>(*last);
    return true;
}

bool ReadSize(std::string_view text, CompareOptions& o) {
    std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) cross = text.find('X');
    if (cross == std::string_view::npos) return false;
    const auto width = tools::ReadWholeNumber(text.substr(0, cross));
    const auto height = tools::ReadWholeNumber(text.substr(cross + 1));
    for (const auto& side : {width, height}) {
        if (!side || *side < SMALLEST_SIDE || *side > LARGEST_SIDE) return false;
    }
    o.width = static_cast<int>(*width);
    o.height = static_cast<int>(*height);
    return true;
}

}  // namespace

const tools::Tool COMPARE_TOOL{
    "grelvian-compare", "[OPTION]... OUTPUT...",
    "Runs the program's experiment for every value of one parameter over many seeds, and draws "
    "the mean fitness of each generation with its 10-90 % band, as a chart, a heatmap or the "
    "share of 1s at each gene position, with the numbers as CSV. The outputs are --png, --svg, "
    "--heatmap, --alleles and --csv; at least one is needed."};

std::vector<tools::Option> CompareOptionTable(CompareOptions& o) {
    std::vector<tools::Option> table = {
        ListOption("discard",
                   "percentages of lowest-ranked individuals that never become parents (default "
                   "0,30,60,90, or 30 when another list varies)",
                   0, 99, o.discard),
        ListOption("mutation", "percent chances of flipping each gene (default 2)", 0, 100,
                   o.mutation),
        ListOption("crossover", "percent chances that a child has a second parent (default 100)", 0,
                   100, o.crossover),
        tools::Option{"seeds", "N|A-B",
                      "the seeds of the generator: 1 to N, or A to B (default 1-1000)",
                      "a whole number from 1 to 65535, or a range within 0-65535", false,
                      [&o](std::string_view text) { return ReadSeeds(text, o); }},
        FileOption("png", "draw the chart of the means into this PNG file", o.png),
        FileOption("svg", "draw the chart of the means into this SVG file", o.svg),
        PictureOption("heatmap",
                      "draw each value of the varied parameter against the generations, coloured "
                      "by mean fitness",
                      o.heatmap),
        PictureOption("alleles",
                      "draw each gene position against the generations, coloured by the share of "
                      "individuals carrying a 1 (one value of each parameter)",
                      o.alleles),
        FileOption("csv",
                   "write the numbers as CSV: a row per setting and generation with discard, "
                   "mutation, crossover, generation, seeds, mean, p10, p50 and p90",
                   o.csv),
        tools::Option{"size", "WxH", "size of the pictures in pixels (default 960x600)",
                      "two whole numbers from 200 to 10000, as in 1280x800", false,
                      [&o](std::string_view text) { return ReadSize(text, o); }},
        tools::Option{"y-range", "RANGE",
                      "the chart's fitness axis: the whole range (default) or fitted to the bands",
                      "0-1 or auto", false,
                      [&o](std::string_view text) {
                          if (text != "auto" && text != "0-1") return false;
                          o.autoYRange = text == "auto";
                          return true;
                      }},
        tools::WholeNumberOption("jobs", "N",
                                 "experiments run side by side (default, or 0: every core the "
                                 "process may use)",
                                 0, 4096, [&o](long v) { o.jobs = static_cast<unsigned>(v); }),
    };
    // As make and xargs take it.
    table.back().shortName = 'j';
    return table;
}

Parameter VariedParameter(const CompareOptions& o) {
    if (o.mutation.size() > 1) return Parameter::MUTATION;
    if (o.crossover.size() > 1) return Parameter::CROSSOVER;
    return Parameter::DISCARD;
}

const std::vector<int>& Values(const CompareOptions& o, Parameter parameter) {
    switch (parameter) {
    case Parameter::MUTATION: return o.mutation;
    case Parameter::CROSSOVER: return o.crossover;
    case Parameter::DISCARD: break;
    }
    return o.discard;
}

const char* ParameterName(Parameter parameter) {
    switch (parameter) {
    case Parameter::MUTATION: return "mutation";
    case Parameter::CROSSOVER: return "crossover";
    case Parameter::DISCARD: break;
    }
    return "discard";
}

int SeedCount(const CompareOptions& o) { return o.lastSeed - o.firstSeed + 1; }

std::string Settle(CompareOptions& o) {
    const int lists = (o.discard.size() > 1) + (o.mutation.size() > 1) + (o.crossover.size() > 1);
    if (lists > 1)
        return "only one of --discard, --mutation and --crossover may list several values";
    if (o.mutation.empty()) o.mutation = {2};
    if (o.crossover.empty()) o.crossover = {100};
    if (o.discard.empty()) {
        o.discard = VariedParameter(o) == Parameter::DISCARD ? std::vector<int>{0, 30, 60, 90}
                                                             : std::vector<int>{30};
    }
    const std::optional<std::string>* outputs[] = {&o.png, &o.svg, &o.heatmap, &o.alleles, &o.csv};
    int given = 0;
    int toStandardOutput = 0;
    for (const auto* output : outputs) {
        given += output->has_value();
        toStandardOutput += output->has_value() && **output == "-";
    }
    if (given == 0) return "nothing to write: give --png, --svg, --heatmap, --alleles or --csv";
    if (toStandardOutput > 1) return "only one output can go to standard output (-)";
    if (o.alleles && Values(o, VariedParameter(o)).size() > 1)
        return "--alleles draws one setting: give one value to each of --discard, --mutation and "
               "--crossover";
    return {};
}
