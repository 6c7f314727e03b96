// grelvian-series run as a program: its output formats, its help, and its refusals.
#include <gtest/gtest.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/generation.h"
#include "engine/random.h"
#include "tests/support/scratch_directory.h"

// Starts the built program as a child process, collects its exit status and both output streams,
// and checks them against fixed text or against the engine run inside the test. RunSeries does the
// process work and hands back an Outcome; Lines and ExpectedPlain prepare the two sides of a
// comparison. The chart tests also write into a scratch directory, which they remove at the end.
extern char** environ;

namespace {

// A status of -1 means that the program did not start or did not exit normally, so it matches none
// of the statuses expected below.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

Outcome RunSeries(const std::vector<std::string>& arguments) {
    const std::string program = GRELVIAN_BUILD_DIR "/grelvian-series";
    // These pointers lead into program and arguments, which must stay alive and unchanged until
    // the spawn. The casts are there because posix_spawn takes an array of char*.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        ADD_FAILURE() << "no pipes";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they are added, so the pipe ends are copied onto the standard
    // streams before the originals are closed.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    for (const int end : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
        posix_spawn_file_actions_addclose(&actions, end);
    }
    pid_t child = 0;
    // posix_spawn returns an error number instead of setting errno, and it takes the path as
    // given, without searching PATH.
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends, or the reads below would never see end of file and
    // the loop would hang. After a failed spawn no writer is left, so the loop ends by itself.
    close(outPipe[1]);
    close(errPipe[1]);

    Outcome outcome;
    // Both pipes are read together, so that neither stream can fill up and stall the program.
    std::array<pollfd, 2> ends{{{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&outcome.out, &outcome.err};
    int open = 2;
    while (open > 0 && poll(ends.data(), ends.size(), -1) > 0) {
        for (std::size_t index = 0; index < ends.size(); ++index) {
            // poll skips a negative descriptor and reports no events for it, which is how a
            // finished stream stays in the array without being read again.
            if (ends[index].fd < 0 || ends[index].revents == 0) {
                continue;
            }
            char buffer[4096];
            // A hangup wakes poll even though only POLLIN was asked for; read then returns what is
            // left in the pipe, and 0 once it is empty.
            const ssize_t count = read(ends[index].fd, buffer, sizeof buffer);
            if (count > 0) {
                sinks[index]->append(buffer, static_cast<std::size_t>(count));
            } else {
                close(ends[index].fd);
                ends[index].fd = -1;
                --open;
            }
        }
    }
    if (spawned != 0) {
        ADD_FAILURE() << "could not start " << program << " (build the grelvian-series target)";
        return outcome;
    }
    int status = 0;
    // Waiting comes after the pipes are drained: a child blocked on a full pipe would not exit.
    waitpid(child, &status, 0);
    // Death by a signal leaves no exit code and is reported as -1.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// A closing newline adds no empty line, so sixty terminated lines count as 60.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Runs the engine in this process, which changes the global generator state. Nine significant
// digits are enough to tell any two floats apart, so equal text means equal values.
std::string ExpectedPlain(std::uint16_t seed, std::int16_t discard, std::int16_t mutation,
                          std::int16_t crossover) {
    std::array<float, GENERATION_COUNT> series{};
    SeedRandom(seed);
    RunExperiment(series, discard, mutation, crossover);
    std::string text;
    for (const float value : series) {
        char line[32];
        std::snprintf(line, sizeof line, "%.9g\n", static_cast<double>(value));
        text += line;
    }
    return text;
}

TEST(SeriesTool, PrintsSixtyMeansGenerationZeroFirst) {
    const Outcome run = RunSeries({"--seed", "1", "--discard", "30"});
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

TEST(SeriesTool, PassesMutationAndCrossoverThrough) {
    // Percentages outside 0 to 100 must be accepted, and -7 must be read as a value although it
    // starts with a dash.
    const Outcome run =
        RunSeries({"--crossover", "-7", "--discard", "99", "--mutation", "150", "--seed", "777"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ExpectedPlain(777, 99, 150, -7));
}

TEST(SeriesTool, CsvHasAHeaderAndNumberedRows) {
    const Outcome run = RunSeries({"--seed", "1", "--discard", "30", "--csv"});
    EXPECT_EQ(run.status, 0);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 61u);
    EXPECT_EQ(lines[0], "generation,mean_fitness");
    EXPECT_EQ(lines[1], "0,0.504701972");
    // The header shifts the rows by one, so generation 59 stands at index 60.
    EXPECT_EQ(lines[60], "59,0.955350637");
}

TEST(SeriesTool, HelpPrintsUsage) {
    const Outcome run = RunSeries({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("usage: grelvian-series"), std::string::npos);
    for (const char* option : {"--seed", "--discard", "--mutation", "--crossover", "--csv"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

TEST(SeriesTool, WithoutSeedReportsTheSeedItUsed) {
    const Outcome run = RunSeries({"--discard", "30"});
    EXPECT_EQ(run.status, 0);
    unsigned seed = 0;
    char rest = 0;
    // A count of 2 needs both the number and a character right after it. Rebuilding the line below
    // then rules out leading zeros and further text.
    ASSERT_EQ(std::sscanf(run.err.c_str(), "seed %u%c", &seed, &rest), 2) << run.err;
    EXPECT_EQ(rest, '\n');
    EXPECT_EQ(run.err, "seed " + std::to_string(seed) + "\n");
    // Checked before the cast, which would wrap 65536 to 0 and compare the wrong series.
    ASSERT_LE(seed, 65535u);
    EXPECT_EQ(run.out, ExpectedPlain(static_cast<std::uint16_t>(seed), 30, 2, 100));
}

// Bad arguments end with status 2 and print nothing to standard output; a chart that cannot be
// written ends with 1. Several cases sit just past a limit, such as 65536 for the seed.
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
        {{"--discard", "1", "--mutation", "32768"}, "--mutation"},
        {{"--discard", "1", "--crossover", "-32769"}, "--crossover"},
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
            // The quotes keep an empty argument visible in the trace.
            shown += " '" + argument + "'";
        }
        SCOPED_TRACE("arguments:" + shown);
        const Outcome run = RunSeries(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Must stop the test here: with an empty string, find gives npos and size() - 1 wraps to
        // the same value, so the next check would pass.
        ASSERT_FALSE(run.err.empty());
        // The first newline being the last character means exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

// The size a PNG file says it has, from its header; {0, 0} for anything else.
std::pair<unsigned, unsigned> PngSize(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {0, 0};
    // Eight bytes of signature, then the IHDR chunk's length and type at 8 and 12, its width at 16
    // and its height at 20. A shorter file counts as no PNG.
    unsigned char header[24] = {};
    const std::size_t count = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (count != sizeof header || std::memcmp(header, signature, 8) != 0) return {0, 0};
    auto bigEndian = [&](int at) {
        // Widening to unsigned first keeps a top byte of 0x80 or more from overflowing int in the
        // shift.
        return (unsigned{header[at]} << 24) | (unsigned{header[at + 1]} << 16) |
               (unsigned{header[at + 2]} << 8) | unsigned{header[at + 3]};
    };
    return {bigEndian(16), bigEndian(20)};
}

TEST(SeriesTool, PngHoldsTheChartAtTheAskedScaleBesideTheUsualNumbers) {
    const std::filesystem::path scratch = MakeScratchDirectory("grelvian-series-chart");
    const std::string path = (scratch / "chart.png").string();
    for (const int scale : {1, 3}) {
        // Without this, the chart from scale 1 would still be there if the run at scale 3 wrote
        // nothing.
        std::remove(path.c_str());
        const Outcome run = RunSeries(
            {"--seed", "1", "--discard", "30", "--png", path, "--scale", std::to_string(scale)});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.substr(0, 12), "0.504701972\n");
        // Scale 1 gives 256 by 220 pixels, scale 3 gives 768 by 660.
        EXPECT_EQ(PngSize(path), std::make_pair(256u * scale, 220u * scale));
    }
    std::filesystem::remove_all(scratch);
}

TEST(SeriesTool, AChartThatCannotBeWrittenFailsWithNothingLeftBehind) {
    const std::filesystem::path scratch = MakeScratchDirectory("grelvian-series-unwritable");
    // This directory is deliberately not created, so the chart has nowhere to go; the last check
    // makes sure the program did not create it either.
    const std::string directory = (scratch / "missing").string();
    const Outcome run =
        RunSeries({"--seed", "1", "--discard", "30", "--png", directory + "/chart.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("chart.png"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_FALSE(std::filesystem::exists(directory));
    std::filesystem::remove_all(scratch);
}

}  // namespace
