// The program's command line, read by hand: three words are all it knows.
#include "platform/desktop/program_arguments.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "grelvian_help.h"
#include "grelvian_version.h"

namespace platform {
namespace {

// Appended piece by piece: GCC 12 at -O3 warns falsely of overlap on a literal + std::string.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted += '"';
    return quoted;
}

constexpr std::string_view LONG_OPTIONS[] = {"help", "version"};

struct LongOption {
    // Empty when the word names no option.
    std::string_view name;
    bool hasValue = false;
};

// The long option that "--name" or "--name=value" means, taking any unambiguous abbreviation of
// the name, as the tools' reader does.
LongOption ReadLongOption(std::string_view word) {
    if (word.substr(0, 2) != "--") return {};
    const std::string_view rest = word.substr(2);
    const std::size_t equals = rest.find('=');
    const std::string_view given = rest.substr(0, equals);
    if (given.empty()) return {};
    for (const std::string_view option : LONG_OPTIONS) {
        if (option.substr(0, given.size()) == given) {
            return {option, equals != std::string_view::npos};
        }
    }
    return {};
}

}  // namespace

ProgramArguments ReadProgramArguments(std::span<const char* const> arguments) {
    ProgramArguments read;
    const auto refuse = [&read](std::string error) {
        read.request = ProgramRequest::REFUSED;
        read.error = std::move(error);
        return read;
    };
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    for (const char* const argument : arguments) {
        const std::string_view word = argument;
        if (optionsEnded || word.size() < 2 || word.front() != '-') {
            return refuse("unexpected argument " + Quoted(word) + " (see --help)");
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        if (word == "-h") {
            help = true;
            continue;
        }
        const LongOption option = ReadLongOption(word);
        if (option.name.empty()) {
            return refuse("unknown option " + Quoted(word) + " (see --help)");
        }
        if (option.hasValue) {
            return refuse(std::string("--").append(option.name).append(" takes no value"));
        }
        (option.name == "help" ? help : version) = true;
    }
    read.request = help      ? ProgramRequest::HELP
                   : version ? ProgramRequest::VERSION
                             : ProgramRequest::RUN;
    return read;
}

std::string ProgramUsage() { return GRELVIAN_HELP; }

std::string ProgramVersionLine() { return std::string("grelvian ") + GRELVIAN_VERSION + "\n"; }

int AnswerProgramArguments(const ProgramArguments& arguments, std::FILE* out, std::FILE* err) {
    switch (arguments.request) {
    case ProgramRequest::RUN: return -1;
    case ProgramRequest::HELP: std::fputs(ProgramUsage().c_str(), out); break;
    case ProgramRequest::VERSION: std::fputs(ProgramVersionLine().c_str(), out); break;
    case ProgramRequest::REFUSED:
        std::fprintf(err, "grelvian: %s\n", arguments.error.c_str());
        return 2;
    }
    // A failed write (a closed or full standard output) is a failure, as for the tools.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "grelvian: cannot write to standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace platform
