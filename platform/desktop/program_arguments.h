// The program's own command line: -h or --help and --version, answered before any display opens,
// in the words and with the exit statuses of the command-line tools. The program takes no other
// argument: anything else is refused with one line on stderr and status 2. Leans on the standard
// library, the build's version header and the program's help text (shell/help.txt, which the build
// makes into a header); knows nothing of windows.
#pragma once

#include <cstdio>
#include <span>
#include <string>

namespace platform {

enum class ProgramRequest { RUN, HELP, VERSION, REFUSED };

struct ProgramArguments {
    ProgramRequest request = ProgramRequest::RUN;
    // One line without its newline, when REFUSED.
    std::string error;
};

// Reads argv[1] onwards. --help and --version are answered only when nothing else on the line is
// refused; "--" ends the options, and nothing may follow it.
ProgramArguments ReadProgramArguments(std::span<const char* const> arguments);

// The --help text, the program's own, each line ending in a newline.
std::string ProgramUsage();
// The --version line, with its newline.
std::string ProgramVersionLine();

// Writes the answer to a request that is not RUN (the text on out, or the error after the
// program's name on err) and returns the exit status; -1 for RUN, when the program should start.
int AnswerProgramArguments(const ProgramArguments& arguments, std::FILE* out, std::FILE* err);

}  // namespace platform
