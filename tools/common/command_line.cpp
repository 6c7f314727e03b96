// Reading a command line through getopt_long, and the usage text. getopt_long is asked to stop at
// the first word that is not an option ("+") and to report a missing value apart from an unknown
// option (":"); its own messages are silenced so that every error is one line of ours.
#include "tools/common/command_line.h"

#include <getopt.h>

#include <cstdio>

#include "grelvian_version.h"
#include "tools/common/output_file.h"
#include "tools/common/whole_number.h"

namespace tools {

namespace {

// getopt_long's codes for the rows: the table's rows from FIRST_ROW on, then --help and --version.
constexpr int FIRST_ROW = 256;
// Columns are counted in bytes, since Wrapped measures with std::string::size(); a word longer
// than this is left whole and overruns it.
constexpr int TEXT_WIDTH = 80;
constexpr std::size_t MEANING_COLUMN = 22;

// An option that no tool lists in its own table, so the reading, the candidates for an
// abbreviation and the help text each add these rows themselves.
struct BuiltIn {
    std::string_view name;
    std::string_view meaning;
};
constexpr BuiltIn HELP{"help", "print this text and exit"};
constexpr BuiltIn VERSION{"version", "print the version and exit"};

// Appended piece by piece: GCC 12 at -O3 warns falsely of overlap on a literal + std::string.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted += '"';
    return quoted;
}

// The name part of "--name=value", without its dashes.
std::string_view LongName(std::string_view argument) {
    // The min matters because remove_prefix past the end of a view is undefined. Without an '='
    // find returns npos, and substr then keeps everything.
    argument.remove_prefix(std::min<std::size_t>(2, argument.size()));
    return argument.substr(0, argument.find('='));
}

// With a row named "verbose", "--ver" fits both that row and the built-in, giving: ambiguous
// option "--ver": --verbose, --version.
std::string UnknownOption(std::span<const Option> options, std::string_view argument) {
    if (argument.substr(0, 2) == "--") {
        // getopt_long takes any unambiguous abbreviation; say which names a shared one could mean.
        const std::string_view given = LongName(argument);
        std::string candidates;
        for (const Option& option : options) {
            // An empty name, as in "--=x", is a prefix of everything and would list the whole
            // table.
            if (!given.empty() && option.name.substr(0, given.size()) == given)
                candidates += (candidates.empty() ? "--" : ", --") + std::string(option.name);
        }
        for (const BuiltIn& builtIn : {HELP, VERSION}) {
            if (!given.empty() && builtIn.name.substr(0, given.size()) == given)
                candidates += (candidates.empty() ? "--" : ", --") + std::string(builtIn.name);
        }
        // The separator is only written before a second candidate, so a comma means at least two.
        // This relies on option names having no comma.
        if (candidates.find(',') != std::string::npos)
            return "ambiguous option " + Quoted(argument) + ": " + candidates;
    }
    return "unknown option " + Quoted(argument) + " (see --help)";
}

// Words of text laid out from column `indent` to TEXT_WIDTH, the first line continuing `line`.
std::string Wrapped(std::string line, std::string_view text, std::size_t indent) {
    // Words split at single spaces. A line counts as having words once it is longer than the
    // indent, which is how a first line passed in with text gets a space before the next word,
    // while a line of bare indent does not.
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        const bool lineHasWords = line.size() > indent;
        // The 1 is the joining space: a line of 70 takes a word of 9 (exactly 80) but not one of
        // 10.
        if (lineHasWords && line.size() + 1 + word.size() > TEXT_WIDTH) {
            out += line + "\n";
            line.assign(indent, ' ');
        } else if (lineHasWords) {
            line += ' ';
        }
        line += word;
        start = end + 1;
    }
    return out + line + "\n";
}

std::string OptionLine(std::string_view invocation, std::string_view meaning) {
    std::string line = "  ";
    line.append(invocation);
    // Two blanks must separate the invocation from its meaning. With the two leading spaces, an
    // invocation of 18 characters just fits (2 + 18 + 2 = 22); one of 19 gets a line to itself.
    if (line.size() + 2 > MEANING_COLUMN)
        return line + "\n" + Wrapped(std::string(MEANING_COLUMN, ' '), meaning, MEANING_COLUMN);
    line.resize(MEANING_COLUMN, ' ');
    return Wrapped(line, meaning, MEANING_COLUMN);
}

}  // namespace

// Values are stored through each row's apply as the words are met, so a refusal further along
// leaves the earlier ones stored. Callers must look at the request before using them.
CommandLine ReadCommandLine(std::span<const Option> options, int argc, char* const* argv) {
    // getopt_long wants C strings that outlive the reading.
    std::vector<std::string> names;
    // The table keeps pointers into these strings. Growing the vector would move them and leave
    // those pointers dangling, so room for the rows and the two built-ins is taken first.
    names.reserve(options.size() + 2);
    std::vector<option> table;
    for (std::size_t row = 0; row < options.size(); ++row) {
        names.emplace_back(options[row].name);
        table.push_back({names.back().c_str(),
                         options[row].valueName.empty() ? no_argument : required_argument, nullptr,
                         FIRST_ROW + static_cast<int>(row)});
    }
    // Codes continue after the rows: with 3 options they are 256 to 258, help is 259 and version
    // 260. Starting at 256 keeps them clear of one-letter codes.
    const int helpCode = FIRST_ROW + static_cast<int>(options.size());
    const int versionCode = helpCode + 1;
    names.emplace_back(HELP.name);
    table.push_back({names.back().c_str(), no_argument, nullptr, helpCode});
    names.emplace_back(VERSION.name);
    table.push_back({names.back().c_str(), no_argument, nullptr, versionCode});
    // getopt_long finds the end of the table by this all-zero row.
    table.push_back({nullptr, 0, nullptr, 0});

    auto nameOf = [&](int code) {
        return "--" + names[static_cast<std::size_t>(code - FIRST_ROW)];
    };
    std::vector<int> seen(options.size() + 2, 0);
    CommandLine read;
    auto refuse = [&](std::string error) {
        read.request = Request::REFUSED;
        read.error = std::move(error);
        return read;
    };

    std::string shortNames = "+:h";
    for (const Option& option : options) {
        if (option.shortName == 0) continue;
        shortNames += option.shortName;
        if (!option.valueName.empty()) shortNames += ':';
    }
    // A one-letter option's code stands for its row.
    auto rowCode = [&](int code) {
        for (std::size_t row = 0; row < options.size(); ++row) {
            if (options[row].shortName != 0 && code == options[row].shortName)
                return FIRST_ROW + static_cast<int>(row);
        }
        // Long codes, 'h' and the 0 of an unknown long option pass through unchanged.
        return code;
    };

    optind = 0;  // 0 makes glibc start afresh, for a second reading in one process
    opterr = 0;
    for (;;) {
        int code = getopt_long(argc, argv, shortNames.c_str(), table.data(), nullptr);
        if (code == -1) break;
        if (code != ':' && code != '?') code = rowCode(code);
        // For a missing value optopt holds the letter when the short form was used, so it is
        // turned into the row's code before being used as an index.
        optopt = rowCode(optopt);
        const std::string_view argument = argv[optind - 1];
        if (code == ':') {
            // Only rows with a value can end up here, as the built-ins take none, so the index
            // stays inside options.
            const Option& row = options[static_cast<std::size_t>(optopt - FIRST_ROW)];
            return refuse(nameOf(optopt) + " needs a value: " + row.accepts);
        }
        if (code == '?') {
            // A known long option reported as an error was given a value it does not take, as in
            // "--help=x".
            if (optopt >= FIRST_ROW) return refuse(nameOf(optopt) + " takes no value");
            // The letter is shown alone because it may sit inside a group such as "-ab".
            if (optopt != 0)
                return refuse(UnknownOption(options, std::string{'-', static_cast<char>(optopt)}));
            return refuse(UnknownOption(options, argument));
        }
        const int row = (code == 'h' ? helpCode : code) - FIRST_ROW;
        // Counted before apply runs, so a repeated value is never stored. Since -h shares the row
        // of --help, "-h --help" is refused too.
        if (++seen[static_cast<std::size_t>(row)] > 1)
            return refuse((code == 'h' ? std::string("--help") : nameOf(code)) + " is given twice");
        if (code == 'h' || code == helpCode) {
            read.request = Request::HELP;
        } else if (code == versionCode) {
            // Help wins over version in either order.
            if (read.request != Request::HELP) read.request = Request::VERSION;
        } else {
            const Option& option = options[static_cast<std::size_t>(row)];
            // optarg is null for a switch, and a string_view must not be built from null.
            const std::string_view value = option.valueName.empty() ? "" : optarg;
            if (!option.apply(value))
                return refuse(Refusal(nameOf(code), option.accepts, Quoted(value)));
        }
    }
    // Also catches words after "--", which merely ends the options.
    if (optind < argc)
        return refuse("unexpected argument " + Quoted(argv[optind]) + " (see --help)");
    // Help and version are answered even when required options are absent.
    if (read.request != Request::RUN) return read;
    for (std::size_t row = 0; row < options.size(); ++row) {
        if (options[row].required && seen[row] == 0)
            return refuse(nameOf(FIRST_ROW + static_cast<int>(row)) +
                          " is required: " + options[row].accepts);
    }
    return read;
}

std::string Refusal(std::string_view name, std::string_view accepts, std::string_view shown) {
    std::string refusal(name);
    refusal.append(" accepts ").append(accepts).append(", not ").append(shown);
    return refusal;
}

std::string Usage(const Tool& tool, std::span<const Option> options) {
    // 7 is the length of "usage: ", so continued lines align under the tool's name.
    std::string usage = Wrapped(std::string("usage: ").append(tool.name), tool.synopsis, 7);
    usage += Wrapped("", tool.summary, 0) + "\n";
    for (const Option& option : options) {
        std::string invocation;
        if (option.shortName != 0) invocation.append("-").append(1, option.shortName).append(", ");
        invocation.append("--").append(option.name);
        if (!option.valueName.empty()) invocation.append(" ").append(option.valueName);
        std::string meaning = option.meaning;
        if (!option.accepts.empty()) meaning += "; " + option.accepts;
        usage += OptionLine(invocation, meaning);
    }
    usage += OptionLine("-h, --help", HELP.meaning);
    usage += OptionLine("--version", VERSION.meaning);
    return usage;
}

std::string SoftwareName(const Tool& tool) {
    return std::string(tool.name) + " " + GRELVIAN_VERSION;
}

std::string VersionLine(const Tool& tool) { return SoftwareName(tool) + "\n"; }

Option WholeNumberOption(std::string_view name, std::string_view valueName, std::string meaning,
                         long low, long high, std::function<void(long)> store) {
    // The row views the names without owning them, so their text must outlive it.
    return Option{name,
                  valueName,
                  std::move(meaning),
                  "a whole number from " + std::to_string(low) + " to " + std::to_string(high),
                  false,
                  [=](std::string_view text) {
                      const auto value = ReadWholeNumber(text);
                      // Both ends are allowed, and nothing is stored on refusal.
                      if (!value || *value < low || *value > high) return false;
                      store(*value);
                      return true;
                  }};
}

Option OutputFileOption(std::string_view name, std::string meaning,
                        std::function<void(std::string_view)> store) {
    return Option{name,
                  "FILE",
                  std::move(meaning),
                  "a file path, or - for standard output",
                  false,
                  [=](std::string_view text) {
                      if (text.empty()) return false;
                      store(text);
                      return true;
                  }};
}

Option SwitchOption(std::string_view name, std::string meaning, std::function<void()> store) {
    return Option{name, {}, std::move(meaning), {}, false, [=](std::string_view) {
                      store();
                      return true;
                  }};
}

int AnswerCommandLine(const Tool& tool, std::span<const Option> options,
                      const CommandLine& commandLine) {
    std::string text;
    switch (commandLine.request) {
    case Request::RUN: return -1;
    case Request::REFUSED:
        // Status 2 tells a refused command line from a failed write, which ends with 1.
        std::fprintf(stderr, "%s: %s\n", std::string(tool.name).c_str(), commandLine.error.c_str());
        return 2;
    case Request::HELP: text = Usage(tool, options); break;
    case Request::VERSION: text = VersionLine(tool); break;
    }
    return FinishStandardOutput(tool.name, text);
}

}  // namespace tools
