// Runs one of the tools as a program and collects what it says: its exit status (or the signal
// that ended it), standard output and standard error. Standard output may go to a file of the
// test's choosing instead (/dev/full), and SIGPIPE may be ignored as a shell can leave it.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
    std::vector<std::string> arguments;
    // Empty: standard output is collected; otherwise the file it is opened onto.
    std::string standardOutputFile;
    bool ignoreSigpipe = false;
    // Close the read end of standard output at once, as a pipe to a finished reader.
    bool closedPipe = false;
    // Standard descriptors (0, 1, 2) the tool starts with closed.
    std::vector<int> closedDescriptors;
};

struct ToolOutcome {
    // The exit status, or -1 when a signal ended the program.
    int status = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

// program is a file name in the build folder, such as "grelvian-series".
ToolOutcome RunTool(const std::string& program, const ToolRun& run);
inline ToolOutcome RunTool(const std::string& program, std::vector<std::string> arguments) {
    ToolRun run;
    run.arguments = std::move(arguments);
    return RunTool(program, run);
}

// The lines of text, without their newlines.
std::vector<std::string> Lines(const std::string& text);
