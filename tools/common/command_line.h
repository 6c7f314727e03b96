// The command line every tool reads the same way: long options as --name=value or --name value,
// -h and --help, --version, "--" to end the options, each option at most once, no stray words.
// Leans on glibc's getopt_long for the reading; the tool supplies its table of options, and each
// row stores its own value. Knows nothing of what a tool does with its options.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct Option {
    // Without the leading dashes.
    std::string_view name;
    // Empty for a switch, which takes no value.
    std::string_view valueName;
    // What the option does, for --help.
    std::string meaning;
    // What the value may be, in words ("a whole number from 0 to 99"), for --help and the errors.
    std::string accepts;
    bool required = false;
    // Stores the value (empty for a switch); false when it is not one the option accepts.
    std::function<bool(std::string_view)> apply;
    // A one-letter form ("-j 4"), where the tools' users know one from other programs; 0: none.
    char shortName = 0;
};

struct Tool {
    std::string_view name;
    // What follows the name in the usage line, e.g. "--discard D [OPTION]...".
    std::string_view synopsis;
    // One or two sentences on what the tool does.
    std::string_view summary;
};

enum class Request { RUN, HELP, VERSION, REFUSED };

struct CommandLine {
    Request request = Request::RUN;
    // One line without its newline, when REFUSED.
    std::string error;
};

// Reads argv[1] onwards against the table. --help and --version are added to it; they are answered
// only when the whole command line is otherwise acceptable.
CommandLine ReadCommandLine(std::span<const Option> options, int argc, char* const* argv);

// The refusal of a value an option does not accept: "NAME accepts WHAT IT ACCEPTS, not SHOWN".
// The command line names the option "--name" and shows the value quoted.
std::string Refusal(std::string_view name, std::string_view accepts, std::string_view shown);

// The --help text, each line within 80 columns and ending in a newline.
std::string Usage(const Tool& tool, std::span<const Option> options);
// The --version line.
std::string VersionLine(const Tool& tool);
// The tool and its version, "grelvian-series 0.1", as --version and the pictures' Software say.
std::string SoftwareName(const Tool& tool);

// A row for a whole number from low to high, read as the program's edit box reads it.
Option WholeNumberOption(std::string_view name, std::string_view valueName, std::string meaning,
                         long low, long high, std::function<void(long)> store);
// A row for a file path; "-" is standard output.
Option OutputFileOption(std::string_view name, std::string meaning,
                        std::function<void(std::string_view)> store);
Option SwitchOption(std::string_view name, std::string meaning, std::function<void()> store);

// Answers --help, --version and a refused command line as every tool does: the text on standard
// output or the error on standard error after the tool's name. Returns the exit status to end
// with, or -1 when the tool should run.
int AnswerCommandLine(const Tool& tool, std::span<const Option> options,
                      const CommandLine& commandLine);

}  // namespace tools
