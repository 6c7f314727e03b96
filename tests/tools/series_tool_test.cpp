// grelvian-series run as a program: its output formats, its help, its refusals, and where its
// chart goes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/generation.h"
#include "engine/random.h"
#include "grelvian_version.h"
#include "platform/raster/png_facts.h"
#include "tests/support/png_chunks.h"
#include "tests/support/scratch_directory.h"
#include "tests/tools/tool_process.h"

namespace {

ToolOutcome RunSeries(const std::vector<std::string>& arguments) {
    return RunTool("grelvian-series", arguments);
}

// Runs the experiment inside the test process, so the tool's output can be checked for any seed.
// The generator must be seeded before RunExperiment draws from it. Nine significant digits tell
// any two floats apart, so equal text means equal values.
std::string ExpectedPlain(std::uint16_t seed, std::int16_t discard, std::int16_t mutation,
                          std::int16_t crossover) {
    std::array<float, GENERATION_COUNT> series{};
    SeedRandom(seed);
    RunExperiment(series, discard, mutation, crossover);
    std::string text;
    for (const float value : series) {
        // The longest text %.9g makes of a float, such as -1.23456789e-38, takes 15 characters, so
        // 32 leave ample room for the line feed and the closing zero.
        char line[32];
        std::snprintf(line, sizeof line, "%.9g\n", static_cast<double>(value));
        text += line;
    }
    return text;
}

// The literal values hold the engine itself to fixed results. ExpectedPlain runs the same engine
// and would move with it, so it checks the remaining lines and the defaults instead: mutation 2
// and crossover 100 when neither option is given.
TEST(SeriesTool, PrintsSixtyMeansGenerationZeroFirst) {
    const ToolOutcome run = RunSeries({"--seed", "1", "--discard", "30"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines[0], "0.504701972");
    EXPECT_EQ(lines[1], "0.630012631");
    EXPECT_EQ(lines[2], "0.696960747");
    EXPECT_EQ(lines[59], "0.955350637");
    EXPECT_EQ(run.out, ExpectedPlain(1, 30, 2, 100));
}

// Mixes the two spellings, "--name=value" and "--name value", in an unusual order, with each
// percentage at an end of its accepted range. ExpectedPlain takes seed, discard, mutation,
// crossover, so swapped options in the tool would show.
TEST(SeriesTool, PassesMutationAndCrossoverThrough) {
    const ToolOutcome run =
        RunSeries({"--crossover=0", "--discard", "99", "--mutation=100", "--seed", "777"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ExpectedPlain(777, 99, 100, 0));
}

TEST(SeriesTool, CsvHasAHeaderAndNumberedRows) {
    const ToolOutcome run = RunSeries({"--seed", "1", "--discard", "30", "--csv"});
    EXPECT_EQ(run.status, 0);
    const auto lines = Lines(run.out);
    // The header and sixty rows. Generation n stands at lines[n + 1], so generation 59 is
    // lines[60], with the same digits as the plain format prints for this seed.
    ASSERT_EQ(lines.size(), 61u);
    EXPECT_EQ(lines[0], "generation,mean_fitness");
    EXPECT_EQ(lines[1], "0,0.504701972");
    EXPECT_EQ(lines[60], "59,0.955350637");
}

TEST(SeriesTool, HelpAndVersionAnswerAloneWithinEightyColumns) {
    for (const char* help : {"--help", "-h"}) {
        const ToolOutcome run = RunSeries({help});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // rfind with position 0 can match only at the start, so this asks that the help begins
        // with the usage line.
        EXPECT_EQ(run.out.rfind("usage: grelvian-series", 0), 0u) << run.out;
        for (const char* option :
             {"--seed", "--discard", "--mutation", "--crossover", "--csv", "--png", "--version"}) {
            EXPECT_NE(run.out.find(option), std::string::npos) << option;
        }
        for (const std::string& line : Lines(run.out)) EXPECT_LE(line.size(), 80u) << line;
    }
    const ToolOutcome version = RunSeries({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("grelvian-series ") + GRELVIAN_VERSION + "\n");
}

TEST(SeriesTool, WithoutSeedReportsTheSeedItUsed) {
    const ToolOutcome run = RunSeries({"--discard", "30"});
    EXPECT_EQ(run.status, 0);
    unsigned seed = 0;
    char rest = 0;
    // The %c takes whatever follows the digits, so a result of 2 needs at least one character
    // after the number. For "seed 123" and a line feed it gives 123 and the line feed.
    ASSERT_EQ(std::sscanf(run.err.c_str(), "grelvian-series: seed %u%c", &seed, &rest), 2)
        << run.err;
    EXPECT_EQ(rest, '\n');
    // Building the line again from the number rules out what sscanf lets through: extra spaces, a
    // sign, leading zeros, or more text after the line feed.
    EXPECT_EQ(run.err, "grelvian-series: seed " + std::to_string(seed) + "\n");
    // Checked before the cast below, which would wrap 65536 to 0 and compare against the wrong
    // run.
    ASSERT_LE(seed, 65535u);
    // The reported seed must give the same series again, which is what makes a run without --seed
    // repeatable.
    EXPECT_EQ(run.out, ExpectedPlain(static_cast<std::uint16_t>(seed), 30, 2, 100));
}

// Each case pairs arguments with the text its message must contain. A missing --discard is named
// even when nothing else is wrong, "--s" begins both --seed and --scale and must bring up --scale,
// and --help or --version does not excuse a bad argument beside it. Status 2 is for bad arguments;
// the tests of failed writes below expect 1.
TEST(SeriesTool, RefusesBadArgumentsWithOneLineNamingThem) {
    const struct {
        std::vector<std::string> arguments;
        const char* named;
    } cases[] = {
        {{"--seed", "65536", "--discard", "1"}, "--seed"},
        {{"--seed", "-1", "--discard", "1"}, "--seed"},
        {{"--discard", "100"}, "--discard"},
        {{"--discard", "-1"}, "--discard"},
        {{"--discard", "3.5"}, "--discard"},
        {{"--discard", "12abc"}, "--discard"},
        {{"--discard", ""}, "--discard"},
        {{"--discard"}, "--discard"},
        {{"--seed", "4"}, "--discard"},
        {{}, "--discard"},
        {{"--seed", "+5", "--discard", "1"}, "--seed"},
        {{"--discard", "-0"}, "--discard"},
        {{"--discard", " 7"}, "--discard"},
        {{"--discard", "000000001"}, "--discard"},
        {{"--discard="}, "--discard"},
        {{"--discard", "1", "--mutation", "101"}, "--mutation"},
        {{"--discard", "1", "--mutation", "-1"}, "--mutation"},
        {{"--discard", "1", "--crossover", "150"}, "--crossover"},
        {{"--discard", "1", "--discard=2"}, "--discard"},
        {{"--discard", "1", "--csv=yes"}, "--csv"},
        {{"--discard", "1", "--", "--csv"}, "--csv"},
        {{"--help", "--frobnicate"}, "--frobnicate"},
        {{"--version", "--seed", "x"}, "--seed"},
        {{"--s", "1", "--discard", "1"}, "--scale"},
        {{"--discard", "1", "--crossover", "x"}, "--crossover"},
        {{"--discard", "1", "--frobnicate"}, "--frobnicate"},
        {{"30"}, "30"},
        {{"--discard", "1", "--scale", "0"}, "--scale"},
        {{"--discard", "1", "--scale", "9"}, "--scale"},
        {{"--discard", "1", "--png", ""}, "--png"},
        {{"--discard", "1", "--png"}, "--png"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& argument : c.arguments) {
            // The quotes keep an empty argument or a leading space, as in ' 7', visible in the
            // trace.
            shown += " '" + argument + "'";
        }
        SCOPED_TRACE("arguments:" + shown);
        const ToolOutcome run = RunSeries(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Must stop the case here: with an empty text, size() - 1 wraps round to npos, which is
        // also what find returns, and the next check would pass.
        ASSERT_FALSE(run.err.empty());
        // The first line feed is also the last character, so the message is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

// The size a PNG file says it has, from its header; {0, 0} for anything else.
std::pair<unsigned, unsigned> PngSize(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {0, 0};
    // The 8-byte signature, the first chunk's 4-byte length and 4-byte type, then width at 16 and
    // height at 20, four bytes each. A shorter file counts as no PNG.
    unsigned char header[24] = {};
    const std::size_t count = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (count != sizeof header || std::memcmp(header, signature, 8) != 0) return {0, 0};
    auto bigEndian = [&](int at) {
        // Each byte becomes unsigned before the shift, since a high byte of 128 or more shifted by
        // 24 would not fit an int. Bytes 0, 0, 3, 0 give 3 * 256 = 768.
        return (unsigned{header[at]} << 24) | (unsigned{header[at + 1]} << 16) |
               (unsigned{header[at + 2]} << 8) | unsigned{header[at + 3]};
    };
    return {bigEndian(16), bigEndian(20)};
}

TEST(SeriesTool, PngHoldsTheChartAtTheAskedScaleBesideTheUsualNumbers) {
    const std::filesystem::path scratch = MakeScratchDirectory("grelvian-series-chart");
    const std::string path = (scratch / "chart.png").string();
    for (const int scale : {1, 3}) {
        // Without this the scale-1 chart would still be there for the scale-3 round, and a run
        // that wrote nothing could be taken for one that wrote a file.
        std::remove(path.c_str());
        const ToolOutcome run = RunSeries(
            {"--seed", "1", "--discard", "30", "--png", path, "--scale", std::to_string(scale)});
        EXPECT_EQ(run.status, 0) << run.err;
        // Eleven characters of the first mean and its line feed: writing a chart to a file does
        // not replace the numbers.
        EXPECT_EQ(run.out.substr(0, 12), "0.504701972\n");
        // 256 by 220 at scale 1, so 768 by 660 at scale 3.
        EXPECT_EQ(PngSize(path), std::make_pair(256u * scale, 220u * scale));
        // Placed at the size of the scale-1 chart on a 96-dpi screen, whatever its scale.
        const auto chunks = testing_png::ReadChunkFile(path);
        ASSERT_TRUE(chunks) << "not a PNG of whole chunks";
        testing_png::Recorded recorded = testing_png::RecordedIn(*chunks);
        EXPECT_EQ(recorded.srgbChunks, 1);
        EXPECT_EQ(recorded.xPerMetre, platform::PngPixelsPerMetre(scale));
        EXPECT_EQ(recorded.yPerMetre, platform::PngPixelsPerMetre(scale));
        // The Software text is the --version line without its line feed, so the two must change
        // together.
        EXPECT_EQ(recorded.texts["Software"] + "\n", RunSeries({"--version"}).out);
        EXPECT_EQ(recorded.texts["Title"],
                  "Mean fitness over 60 generations, discarding 30%, mutation 2%, crossover 100%, "
                  "seed 1");
    }
    std::filesystem::remove_all(scratch);
}

// The chart's directory does not exist, and the tool must not create it. Standard output stays
// empty too, so the numbers may not be printed before the chart has been written.
TEST(SeriesTool, AChartThatCannotBeWrittenFailsWithNothingLeftBehind) {
    const std::filesystem::path scratch = MakeScratchDirectory("grelvian-series-unwritable");
    const std::string directory = (scratch / "missing").string();
    const ToolOutcome run =
        RunSeries({"--seed", "1", "--discard", "30", "--png", directory + "/chart.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("chart.png"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_FALSE(std::filesystem::exists(directory));
    std::filesystem::remove_all(scratch);
}

// Writes to /dev/full fail with "No space left on device". A pipe without a reader gives "Broken
// pipe" only if SIGPIPE does not end the process first. Even the short help text must have its
// failure noticed, so output still held in a buffer has to be flushed and checked before the tool
// exits.
TEST(SeriesTool, AFailedWriteToStandardOutputIsOneLineAndStatusOne) {
    const struct {
        ToolRun run;
        const char* reason;
    } cases[] = {
        {{{"--seed", "1", "--discard", "30"}, "/dev/full", false, false, {}},
         "No space left on device"},
        {{{"--help"}, "/dev/full", false, false, {}}, "No space left on device"},
        {{{"--seed", "1", "--discard", "30", "--csv"}, "", true, true, {}}, "Broken pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run.arguments[0] + " onto " +
                     (c.run.closedPipe ? "a closed pipe" : c.run.standardOutputFile));
        const ToolOutcome run = RunTool("grelvian-series", c.run);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string("grelvian-series: cannot write to standard output: ") +
                               c.reason + "\n");
    }
}

// Reads the bytes as they are, white space included. A file that cannot be opened gives an empty
// string, not an error.
std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The name "-" sends the picture to standard output, where a line of numbers would spoil it. Two
// separate runs must agree byte for byte, so the picture may not depend on the time or on the
// file's name.
TEST(SeriesTool, PngOnStandardOutputIsThePictureAlone) {
    const std::filesystem::path scratch = MakeScratchDirectory("grelvian-series-stdout");
    const std::string file = (scratch / "chart.png").string();
    ASSERT_EQ(RunSeries({"--seed", "5", "--discard", "40", "--png", file}).status, 0);
    const ToolOutcome piped = RunSeries({"--seed", "5", "--discard", "40", "--png", "-"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, Contents(file));
    std::filesystem::remove_all(scratch);
}

// Started with standard descriptors closed, the tool still writes its chart whole and nothing but
// the chart into it: no file it opens takes the place of standard output.
TEST(SeriesTool, ClosedStandardDescriptorsReachNoFileOfTheTool) {
    const std::filesystem::path scratch = MakeScratchDirectory("grelvian-series-closed");
    const std::string reference = (scratch / "reference.png").string();
    const std::vector<std::string> arguments = {"--seed", "5", "--discard", "40", "--png"};
    auto withPng = [&](const std::string& file) {
        std::vector<std::string> all = arguments;
        all.push_back(file);
        return all;
    };
    ASSERT_EQ(RunSeries(withPng(reference)).status, 0);
    // Each set includes descriptor 1. The system gives an opened file the lowest free number, so
    // the chart's file could become descriptor 1 and receive the printed numbers as well.
    const std::vector<int> closedSets[] = {{1}, {0, 1}, {1, 2}, {0, 1, 2}};
    for (const auto& closed : closedSets) {
        const std::string file = (scratch / "chart.png").string();
        ToolRun run;
        run.arguments = withPng(file);
        run.closedDescriptors = closed;
        const ToolOutcome outcome = RunTool("grelvian-series", run);
        EXPECT_EQ(outcome.status, 0) << closed.size() << " closed: " << outcome.err;
        EXPECT_EQ(Contents(file), Contents(reference)) << closed.size() << " closed";
        // Lets the next set start without a chart, so that one left from this round cannot pass
        // for its result.
        std::filesystem::remove(file);
    }
    std::filesystem::remove_all(scratch);
}

TEST(SeriesTool, ADirectoryIsRefusedInOneLineAndLeftAlone) {
    const std::filesystem::path scratch = MakeScratchDirectory("grelvian-series-directory");
    const ToolOutcome run =
        RunSeries({"--seed", "1", "--discard", "30", "--png", scratch.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The whole message is fixed here, path and reason included; the empty directory afterwards
    // shows that no temporary file stayed in it.
    EXPECT_EQ(run.err, "grelvian-series: cannot write the chart to " + scratch.string() +
                           ": it is a directory\n");
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
    std::filesystem::remove_all(scratch);
}

// Killed at any moment, the tool leaves the old picture or the new one, and nothing beside it.
TEST(SeriesTool, NoTemporaryFileSurvivesATerminatingSignal) {
    const std::filesystem::path scratch = MakeScratchDirectory("grelvian-series-killed");
    const std::string file = (scratch / "chart.png").string();
    // The old picture comes from seed 1 and the runs to be killed draw seed 2. Scale 8 makes the
    // picture larger and the run longer, which leaves more time for a signal to land in it.
    ASSERT_EQ(RunSeries({"--seed", "1", "--discard", "30", "--png", file, "--scale", "8"}).status,
              0);
    const std::string old = Contents(file);
    const std::string program = GRELVIAN_BUILD_DIR "/grelvian-series";
    for (int run = 0; run < 24; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Keeps the child's numbers out of the test's own output; the redirection outlasts
            // execl.
            freopen("/dev/null", "w", stdout);
            // The argument list ends with a null of pointer type, because a bare 0 need not have a
            // pointer's size in a variable argument list.
            execl(program.c_str(), program.c_str(), "--seed", "2", "--discard", "30", "--png",
                  file.c_str(), "--scale", "8", static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit ends the child at once, without running the test
            // program's exit handlers or carrying on with its tests.
            _exit(127);
        }
        // Spread over the run, which takes some tens of milliseconds with its scaled picture.
        usleep(static_cast<useconds_t>(run * 4000));
        // Even runs get SIGINT and odd ones SIGTERM, from 0 to 92 ms after the fork. A child that
        // has already finished keeps its process number until waitpid, so the signal cannot reach
        // another process.
        kill(child, run % 2 ? SIGTERM : SIGINT);
        int status = 0;
        // The directory may be read only once the child is gone; until then a temporary file could
        // still be there rightly.
        waitpid(child, &status, 0);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"chart.png"})
            << "killed after " << run * 4 << " ms";
        // These eight bytes are the PNG signature, which both pictures share, so either the old or
        // the new one may stand here.
        EXPECT_EQ(Contents(file).substr(0, 8), old.substr(0, 8));
    }
    std::filesystem::remove_all(scratch);
}

}  // namespace
