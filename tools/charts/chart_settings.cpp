// The settings' rows, defaults and checks.
#include "tools/charts/chart_settings.h"

#include "tools/charts/parameter_list.h"
#include "tools/common/whole_number.h"

namespace {

// Reads a comparison's options into a ChartSettings and derives its experiments from them. The
// option rows write into the caller's settings as each option is read, and SettleSettings must
// follow, to refuse more than one varying list and to fill the empty ones. After that
// VariedParameter tells which list gives the settings, Values returns that list, and
// SettingExperiment combines one of its values with the single values of the others.
constexpr int SMALLEST_SIDE = 200;
constexpr int LARGEST_SIDE = 10000;

// The row keeps a reference to the list, so the list must outlive the row. The same bounds go into
// the help text and the check, which keeps the two in agreement.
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
                             // Replaces the whole list, and only once all of the text has been
                             // accepted; a refused text leaves the old values.
                             into = std::move(*values);
                             return true;
                         }};
}

// A number without a dash is a count, so 500 means seeds 1 to 500, while 5-9 means the five seeds
// from 5 to 9. Seed 0 can be reached only through a range. The upper limit of 65535 matters
// because an experiment holds its seed in 16 bits.
bool ReadSeeds(std::string_view text, ChartSettings& s) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        const auto count = tools::ReadWholeNumber(text);
        if (!count || *count < 1 || *count > 65535) return false;
        s.firstSeed = 1;
        s.lastSeed = static_cast<int>(*count);
        return true;
    }
    const auto first = tools::ReadWholeNumber(text.substr(0, dash));
    const auto last = tools::ReadWholeNumber(text.substr(dash + 1));
    if (!first || !last || *first > *last || *last > 65535) return false;
    s.firstSeed = static_cast<int>(*first);
    s.lastSeed = static_cast<int>(*last);
    return true;
}

bool ReadSize(std::string_view text, ChartSettings& s) {
    std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) cross = text.find('X');
    if (cross == std::string_view::npos) return false;
    const auto width = tools::ReadWholeNumber(text.substr(0, cross));
    const auto height = tools::ReadWholeNumber(text.substr(cross + 1));
    // Both sides are checked before either is stored, so a refused size leaves the settings as
    // they were.
    for (const auto& side : {width, height}) {
        if (!side || *side < SMALLEST_SIDE || *side > LARGEST_SIDE) return false;
    }
    s.width = static_cast<int>(*width);
    s.height = static_cast<int>(*height);
    return true;
}

}  // namespace

// The rows hold references to the settings passed in, which must stay in place for as long as the
// table is used.
std::vector<tools::Option> SettingsOptionTable(ChartSettings& s) {
    return {
        ListOption("discard",
                   "percentages of lowest-ranked individuals that never become parents (default "
                   "0,30,60,90, or 30 when another list varies)",
                   0, 99, s.discard),
        ListOption("mutation", "percent chances of flipping each gene (default 2)", 0, 100,
                   s.mutation),
        ListOption("crossover", "percent chances that a child has a second parent (default 100)", 0,
                   100, s.crossover),
        tools::Option{"seeds", "N|A-B",
                      "the seeds of the generator: 1 to N, or A to B (default 1-1000)",
                      "a whole number from 1 to 65535, or a range within 0-65535", false,
                      [&s](std::string_view text) { return ReadSeeds(text, s); }},
        tools::Option{"size", "WxH", "size of the pictures in pixels (default 960x600)",
                      "two whole numbers from 200 to 10000, as in 1280x800", false,
                      [&s](std::string_view text) { return ReadSize(text, s); }},
        tools::Option{"y-range", "RANGE",
                      "the chart's fitness axis: the whole range (default) or fitted to the bands",
                      "0-1 or auto", false,
                      [&s](std::string_view text) {
                          if (text != "auto" && text != "0-1") return false;
                          s.autoYRange = text == "auto";
                          return true;
                      }},
    };
}

std::string SettleSettings(ChartSettings& s) {
    // Each comparison adds 1 for a list of several values, so a total above 1 means that two or
    // more vary. Lists with one value or none do not count.
    const int lists = (s.discard.size() > 1) + (s.mutation.size() > 1) + (s.crossover.size() > 1);
    if (lists > 1)
        return "only one of --discard, --mutation and --crossover may list several values";
    if (s.mutation.empty()) s.mutation = {2};
    if (s.crossover.empty()) s.crossover = {100};
    // An empty discard list becomes the varied one only if neither other list varies. With
    // mutation 0,2,5 it gets the single value 30; with no lists given it gets four values. A
    // discard list that was given is kept, even with one value.
    if (s.discard.empty()) {
        s.discard = VariedParameter(s) == Parameter::DISCARD ? std::vector<int>{0, 30, 60, 90}
                                                             : std::vector<int>{30};
    }
    return {};
}

// Discard is the fallback, so a comparison without any list of several values still has a varied
// parameter, with one setting. SettleSettings relies on this while the discard list is still
// empty.
Parameter VariedParameter(const ChartSettings& s) {
    if (s.mutation.size() > 1) return Parameter::MUTATION;
    if (s.crossover.size() > 1) return Parameter::CROSSOVER;
    return Parameter::DISCARD;
}

// Returns a reference into the settings, valid only while they live and the list is not changed.
const std::vector<int>& Values(const ChartSettings& s, Parameter parameter) {
    switch (parameter) {
    case Parameter::MUTATION: return s.mutation;
    case Parameter::CROSSOVER: return s.crossover;
    case Parameter::DISCARD: break;
    }
    return s.discard;
}

const char* ParameterName(Parameter parameter) {
    switch (parameter) {
    case Parameter::MUTATION: return "mutation";
    case Parameter::CROSSOVER: return "crossover";
    case Parameter::DISCARD: break;
    }
    return "discard";
}

// Both ends count: seeds 5 to 9 are 5 seeds.
int SeedCount(const ChartSettings& s) { return s.lastSeed - s.firstSeed + 1; }

batch::Experiment SettingExperiment(const ChartSettings& s, int value) {
    const Parameter varied = VariedParameter(s);
    // Every list must hold a value here, since front of an empty one is undefined; SettleSettings
    // sees to that. The varied parameter's first value is only a start and is replaced below: with
    // discard 0,30 and value 30, the setting gets discard 30 and the single mutation and crossover
    // values.
    batch::Experiment setting{0, static_cast<std::int16_t>(s.discard.front()),
                              static_cast<std::int16_t>(s.mutation.front()),
                              static_cast<std::int16_t>(s.crossover.front())};
    if (varied == Parameter::DISCARD) setting.discard = static_cast<std::int16_t>(value);
    if (varied == Parameter::MUTATION) setting.mutation = static_cast<std::int16_t>(value);
    if (varied == Parameter::CROSSOVER) setting.crossover = static_cast<std::int16_t>(value);
    return setting;
}
