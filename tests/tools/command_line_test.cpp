// The tools' shared command-line reader on a small table of its own: the forms of a value, the
// refusals and their one-line messages, and when --help and --version are answered.
#include "tools/common/command_line.h"

#include <gtest/gtest.h>

#include "tools/common/whole_number.h"

namespace tools {
namespace {

// Length is judged on the text as written, leading zeros included: "07" is 7, while the nine
// digits of "000000001" are refused. Signs, spaces and other number forms give no value at all,
// rather than the part that could be read.
TEST(WholeNumber, AcceptsOneToEightDigitsAndNothingElse) {
    const struct {
        const char* text;
        std::optional<long> value;
    } cases[] = {
        {"0", 0},         {"07", 7},   {"99999999", 99999999},
        {"", {}},         {"-0", {}},  {"+5", {}},
        {" 5", {}},       {"5 ", {}},  {"3.5", {}},
        {"0x10", {}},     {"1e3", {}}, {"000000001", {}},
        {"\xd9\xa3", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

// Where the options' callbacks leave their values. -1 lies outside the 0 to 99 that --number
// accepts, so a number that was not read shows.
struct Read {
    long number = -1;
    bool flag = false;
    std::string file;
};

// Runs the reader on a table with one option of each kind, whose callbacks write through into. The
// words are taken by value because argv needs writable characters. The table is built anew for
// each call, so nothing about an option given earlier carries over.
CommandLine ReadArguments(Read& into, std::vector<std::string> words) {
    std::vector<Option> table = {
        WholeNumberOption("number", "N", "a number", 0, 99, [&](long v) { into.number = v; }),
        SwitchOption("flag", "a switch", [&] { into.flag = true; }),
        OutputFileOption("file", "a file", [&](std::string_view v) { into.file = v; }),
    };
    table[0].required = true;
    table[0].shortName = 'n';
    // The program's name goes in before any pointer is taken: inserting moves the strings, and
    // pointers to their characters taken earlier could dangle.
    words.insert(words.begin(), "tool");
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    // argv ends with a null pointer as main's does; the count passed on leaves it out.
    argv.push_back(nullptr);
    return ReadCommandLine(table, static_cast<int>(words.size()), argv.data());
}

TEST(CommandLine, ReadsValuesInBothFormsAndInAnyOrder) {
    Read read;
    const CommandLine line = ReadArguments(read, {"--file=-", "--flag", "--number", "42"});
    EXPECT_EQ(line.request, Request::RUN) << line.error;
    EXPECT_EQ(read.number, 42);
    EXPECT_TRUE(read.flag);
    EXPECT_EQ(read.file, "-");

    Read dashValue;
    // A value may itself start with a dash; an unambiguous abbreviation names its option.
    EXPECT_EQ(ReadArguments(dashValue, {"--num=7", "--file", "-x"}).request, Request::RUN);
    EXPECT_EQ(dashValue.number, 7);
    EXPECT_EQ(dashValue.file, "-x");

    Read letter;
    EXPECT_EQ(ReadArguments(letter, {"-n", "9"}).request, Request::RUN);
    EXPECT_EQ(letter.number, 9);
    // The same Read again: 5 has to replace the 9 of the call before.
    EXPECT_EQ(ReadArguments(letter, {"-n5"}).request, Request::RUN);
    EXPECT_EQ(letter.number, 5);
}

// Each row expects the whole message, word for word. A request for help or the version does not
// excuse a bad option or value elsewhere on the line, and the short and the long form count as one
// option when it is given twice.
TEST(CommandLine, RefusesWithOneLine) {
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"--number", "1", "--number", "2"}, "--number is given twice"},
        {{"--number", "100"}, "--number accepts a whole number from 0 to 99, not \"100\""},
        {{"--number"}, "--number needs a value: a whole number from 0 to 99"},
        {{"--flag"}, "--number is required: a whole number from 0 to 99"},
        {{"--number", "1", "--flag=1"}, "--flag takes no value"},
        {{"--number", "1", "--file", ""},
         "--file accepts a file path, or - for standard output, not \"\""},
        {{"--number", "1", "--other"}, "unknown option \"--other\" (see --help)"},
        {{"--number", "1", "-q"}, "unknown option \"-q\" (see --help)"},
        {{"--number", "1", "--", "--flag"}, "unexpected argument \"--flag\" (see --help)"},
        {{"5", "--number", "1"}, "unexpected argument \"5\" (see --help)"},
        {{"--f", "x"}, "ambiguous option \"--f\": --flag, --file"},
        {{"--help", "--other"}, "unknown option \"--other\" (see --help)"},
        {{"-h", "--help"}, "--help is given twice"},
        {{"-n", "1", "--number", "2"}, "--number is given twice"},
        {{"-n"}, "--number needs a value: a whole number from 0 to 99"},
        {{"-n", "x"}, "--number accepts a whole number from 0 to 99, not \"x\""},
        {{"--version", "--number", "x"}, "--number accepts a whole number from 0 to 99, not \"x\""},
    };
    for (const auto& c : cases) {
        Read read;
        const CommandLine line = ReadArguments(read, c.words);
        EXPECT_EQ(line.request, Request::REFUSED) << c.error;
        EXPECT_EQ(line.error, c.error);
    }
}

// --number is required, yet a request for help or the version is answered without it. --help wins
// even where --version stands first.
TEST(CommandLine, HelpAndVersionNeedNoRequiredOptionAndHelpWins) {
    const struct {
        std::vector<std::string> words;
        Request request;
    } cases[] = {
        {{"--help"}, Request::HELP},
        {{"-h"}, Request::HELP},
        {{"--version"}, Request::VERSION},
        {{"--version", "--help"}, Request::HELP},
        {{"--number", "3", "--version"}, Request::VERSION},
    };
    for (const auto& c : cases) {
        Read read;
        EXPECT_EQ(ReadArguments(read, c.words).request, c.request) << c.words[0];
    }
}

TEST(CommandLine, UsageWrapsWithinEightyColumns) {
    // The help text alone is 83 characters long, so Usage has to wrap it.
    const std::vector<Option> table = {
        WholeNumberOption("a-rather-long-option-name", "VALUE",
                          std::string(30, 'w') + " " + std::string(40, 'x') + " words words", 0, 1,
                          [](long) {}),
    };
    const std::string usage = Usage({"tool", "[OPTION]...", "Does things."}, table);
    std::size_t start = 0;
    while (start < usage.size()) {
        const std::size_t end = usage.find('\n', start);
        // A last line without its newline must stop the test here: npos + 1 wraps to 0, and the
        // loop would start over without end.
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
        start = end + 1;
    }
    // The 40-letter word found whole shows that wrapping did not cut it.
    EXPECT_NE(usage.find(std::string(40, 'x')), std::string::npos);
    EXPECT_NE(usage.find("--version"), std::string::npos);
    EXPECT_NE(usage.find("  -h, --help "), std::string::npos);
}

}  // namespace
}  // namespace tools
