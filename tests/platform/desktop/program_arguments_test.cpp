// The program's command line: what it answers, what it refuses, and what reaches the terminal.
#include "platform/desktop/program_arguments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "grelvian_version.h"

namespace platform {
namespace {

// One command line and the reading expected of it. The arguments leave out the program's own name,
// so an empty list is a plain start; error stays empty unless the request is REFUSED.
struct Case {
    std::vector<const char*> arguments;
    ProgramRequest request;
    std::string error;
};

TEST(ProgramArguments, AnswersHelpAndVersionAndRefusesEverythingElse) {
    // The rows fix what wins: a bad argument refuses the line even after --help, and --help beats
    // a --version before it. A prefix such as --he counts as the whole option, while a lone --
    // ends the options, so the --help after it is refused as a plain argument.
    const Case cases[] = {
        {{}, ProgramRequest::RUN, ""},
        {{"--"}, ProgramRequest::RUN, ""},
        {{"--help"}, ProgramRequest::HELP, ""},
        {{"-h"}, ProgramRequest::HELP, ""},
        {{"--he"}, ProgramRequest::HELP, ""},
        {{"--version"}, ProgramRequest::VERSION, ""},
        {{"--v"}, ProgramRequest::VERSION, ""},
        {{"--version", "--help"}, ProgramRequest::HELP, ""},
        {{"--help", "--bogus"}, ProgramRequest::REFUSED, "unknown option \"--bogus\" (see --help)"},
        {{"-x"}, ProgramRequest::REFUSED, "unknown option \"-x\" (see --help)"},
        {{"---help"}, ProgramRequest::REFUSED, "unknown option \"---help\" (see --help)"},
        {{"--version=2"}, ProgramRequest::REFUSED, "--version takes no value"},
        {{"30"}, ProgramRequest::REFUSED, "unexpected argument \"30\" (see --help)"},
        {{"-"}, ProgramRequest::REFUSED, "unexpected argument \"-\" (see --help)"},
        {{""}, ProgramRequest::REFUSED, "unexpected argument \"\" (see --help)"},
        {{"--", "--help"}, ProgramRequest::REFUSED, "unexpected argument \"--help\" (see --help)"},
    };
    for (const Case& c : cases) {
        std::string line;
        // The quotes keep an empty argument visible in a failure message, where it prints as ''.
        for (const char* argument : c.arguments) line += std::string(" '") + argument + "'";
        const ProgramArguments read = ReadProgramArguments(c.arguments);
        EXPECT_EQ(read.request, c.request) << line;
        EXPECT_EQ(read.error, c.error) << line;
    }
}

// Needs a stream open for both writing and reading, as tmpfile gives: the rewind flushes what was
// written and returns to the start, which C requires before reading. The caller still closes the
// file.
std::string ReadBack(std::FILE* file) {
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

// What a command line writes where, and the exit status it ends with.
struct Answer {
    int status;
    std::string out;
    std::string err;
};

Answer AnswerFor(std::vector<const char*> arguments) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = AnswerProgramArguments(ReadProgramArguments(arguments), out, err);
    Answer answer{status, ReadBack(out), ReadBack(err)};
    std::fclose(out);
    std::fclose(err);
    return answer;
}

TEST(ProgramArguments, WritesTheAnswerAndEndsWithTheToolsStatuses) {
    const Answer version = AnswerFor({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("grelvian ") + GRELVIAN_VERSION + "\n");
    EXPECT_EQ(version.err, "");

    const Answer help = AnswerFor({"-h"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, ProgramUsage());
    // The program's own text, whole: its first line, and its last line with the newline.
    EXPECT_EQ(help.out.rfind("usage: grelvian [--help | --version]\n", 0), 0u) << help.out;
    EXPECT_TRUE(help.out.ends_with("print the version and exit\n")) << help.out;

    const Answer refused = AnswerFor({"--bogus"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "") << "nothing on standard output";
    EXPECT_EQ(refused.err, "grelvian: unknown option \"--bogus\" (see --help)\n");

    const Answer run = AnswerFor({});
    // -1 lies outside the statuses a process can end with: there was nothing to answer, and the
    // program is to start.
    EXPECT_EQ(run.status, -1);
    EXPECT_EQ(run.out + run.err, "");
}

TEST(ProgramArguments, AFullStandardOutputIsAFailure) {
    // /dev/full opens like a file, but writes to it fail for lack of space. As stdio buffers, that
    // may show only on a flush, so the output must be flushed before the status is chosen.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(AnswerProgramArguments({ProgramRequest::HELP, ""}, full, err), 1);
    const std::string said = ReadBack(err);
    std::fclose(full);
    std::fclose(err);
    // From position 0 rfind can match only at the start, so this checks the prefix and leaves the
    // rest open.
    EXPECT_EQ(said.rfind("grelvian: cannot write to standard output: ", 0), 0u) << said;
}

}  // namespace
}  // namespace platform
