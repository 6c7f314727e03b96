// The option table of grelvian-series and the reading of a command line against it.
// Whole numbers are read entirely or not at all: "12abc", "3.5", "" and a sign alone are refused,
// as is a number outside the option's range.
#include "tools/series/series_options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace {

struct Option {
    std::string_view name;
    // Empty for a switch, which takes no value.
    std::string_view valueName;
    std::string_view meaning;
    // What the value may be, in words; used by the usage text and the error messages.
    std::string accepts;
    bool required = false;
    // Stores the value; false when the value is not one the option accepts.
    std::function<bool(SeriesOptions&, std::string_view)> apply;
};

std::optional<long long> ReadWholeNumber(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

Option WholeNumberOption(std::string_view name, std::string_view valueName,
                         std::string_view meaning, long long minimum, long long maximum,
                         bool required, std::function<void(SeriesOptions&, long long)> store) {
    return Option{
        name,
        valueName,
        meaning,
        "a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum),
        required,
        [=](SeriesOptions& options, std::string_view text) {
            const auto value = ReadWholeNumber(text);
            if (!value || *value < minimum || *value > maximum) {
                return false;
            }
            store(options, *value);
            return true;
        }};
}

Option PathOption(std::string_view name, std::string_view valueName, std::string_view meaning,
                  std::function<void(SeriesOptions&, std::string_view)> store) {
    return Option{name,
                  valueName,
                  meaning,
                  "a file path",
                  false,
                  [=](SeriesOptions& options, std::string_view text) {
                      if (text.empty()) return false;
                      store(options, text);
                      return true;
                  }};
}

Option SwitchOption(std::string_view name, std::string_view meaning,
                    std::function<void(SeriesOptions&)> store) {
    return Option{name, {}, meaning, {}, false, [=](SeriesOptions& options, std::string_view) {
                      store(options);
                      return true;
                  }};
}

const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        WholeNumberOption(
            "--seed", "S", "seed of the generator (default: the clock, printed on stderr)", 0,
            65535, false,
            [](SeriesOptions& o, long long v) { o.seed = static_cast<std::uint16_t>(v); }),
        WholeNumberOption(
            "--discard", "D", "lowest-ranked individuals that never become parents", 0, 99, true,
            [](SeriesOptions& o, long long v) { o.discard = static_cast<std::int16_t>(v); }),
        WholeNumberOption("--mutation", "M", "percent chance of flipping each gene (default 2)",
                          INT16_MIN, INT16_MAX, false,
                          [](SeriesOptions& o, long long v) {
                              o.mutationPercent = static_cast<std::int16_t>(v);
                          }),
        WholeNumberOption("--crossover", "C", "percent chance of a second parent (default 100)",
                          INT16_MIN, INT16_MAX, false,
                          [](SeriesOptions& o, long long v) {
                              o.crossoverPercent = static_cast<std::int16_t>(v);
                          }),
        SwitchOption("--csv", "print a header and generation,mean_fitness rows",
                     [](SeriesOptions& o) { o.csv = true; }),
        PathOption("--png", "FILE", "also draw the chart of the whole series into this PNG file",
                   [](SeriesOptions& o, std::string_view v) { o.png = std::string(v); }),
        WholeNumberOption("--scale", "N", "enlarge the PNG by whole pixels (default 1)", 1, 8,
                          false,
                          [](SeriesOptions& o, long long v) { o.scale = static_cast<int>(v); }),
        SwitchOption("--help", "print this text", [](SeriesOptions& o) { o.help = true; }),
    };
    return options;
}

const Option* FindOption(std::string_view name) {
    for (const auto& option : Options()) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

std::string OptionNames() {
    std::string names;
    for (const auto& option : Options()) {
        names += (names.empty() ? "" : ", ") + std::string(option.name);
    }
    return names;
}

}  // namespace

ParsedOptions ParseSeriesOptions(std::span<const char* const> arguments) {
    ParsedOptions parsed;
    std::vector<const Option*> given;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        const Option* option = FindOption(argument);
        if (!option) {
            parsed.error =
                "unknown argument \"" + std::string(argument) + "\"; accepted: " + OptionNames();
            return parsed;
        }
        std::string_view value;
        if (!option->valueName.empty()) {
            // The next argument is the value even when it starts with '-': percentages may be
            // negative.
            if (index + 1 == arguments.size()) {
                parsed.error = std::string(argument) + " needs a value: " + option->accepts;
                return parsed;
            }
            value = arguments[++index];
        }
        if (!option->apply(parsed.options, value)) {
            parsed.error = std::string(argument) + " accepts " + option->accepts + ", not \"" +
                           std::string(value) + "\"";
            return parsed;
        }
        if (parsed.options.help) {
            return parsed;
        }
        given.push_back(option);
    }
    for (const auto& option : Options()) {
        if (option.required && std::find(given.begin(), given.end(), &option) == given.end()) {
            parsed.error = std::string(option.name) + " is required: " + option.accepts;
            return parsed;
        }
    }
    return parsed;
}

std::string SeriesUsage() {
    std::string usage = "usage: grelvian-series";
    for (const auto& option : Options()) {
        std::string word = std::string(option.name);
        if (!option.valueName.empty()) {
            word += " " + std::string(option.valueName);
        }
        usage += " " + (option.required ? word : "[" + word + "]");
    }
    usage +=
        "\nRuns one experiment and prints the mean fitness of each of its generations, generation "
        "0 first.\n";
    for (const auto& option : Options()) {
        std::string line = "  " + std::string(option.name);
        if (!option.valueName.empty()) {
            line += " " + std::string(option.valueName);
        }
        line.resize(std::max<std::size_t>(line.size() + 1, 18), ' ');
        line += option.meaning;
        if (!option.accepts.empty()) {
            line += "; " + option.accepts;
        }
        usage += line + "\n";
    }
    return usage;
}
