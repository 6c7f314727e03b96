// grelvian-compare run as a program, its outputs read back: the CSV against an aggregate of the
// program's own engine run seed by seed, the chart's lines and legend in the pixels of the PNG and
// of the SVG as rsvg-convert draws it, the heatmap's and the alleles' cells, the refusals, and an
// interrupted run that writes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/generation.h"
#include "engine/random.h"
#include "platform/raster/png.h"
#include "tests/support/scratch_directory.h"
#include "tests/tools/tool_process.h"
#include "tools/compare/colours.h"
#include "tools/compare/grid_chart.h"
#include "tools/compare/line_chart.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

ToolOutcome RunCompare(const std::vector<std::string>& arguments) {
    return RunTool("grelvian-compare", arguments);
}

// The program's engine, one seed after the other, as grelvian-series runs it.
std::vector<batch::ExperimentResult> ProgramRuns(int discard, int mutation, int crossover,
                                                 int firstSeed, int lastSeed) {
    std::vector<batch::ExperimentResult> runs;
    for (int seed = firstSeed; seed <= lastSeed; ++seed) {
        batch::ExperimentResult run{};
        SeedRandom(static_cast<std::uint16_t>(seed));
        RunExperiment(run.means, static_cast<std::int16_t>(discard),
                      static_cast<std::int16_t>(mutation), static_cast<std::int16_t>(crossover));
        runs.push_back(run);
    }
    return runs;
}

// The rank-interpolated percentile, from a sorted copy.
double SortedPercentile(std::vector<float> values, double fraction) {
    std::sort(values.begin(), values.end());
    const double rank = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(rank);
    if (below + 1 == values.size()) return values[below];
    return values[below] +
           (rank - static_cast<double>(below)) * (values[below + 1] - values[below]);
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

struct Setting {
    int discard;
    int mutation;
    int crossover;
};

// The CSV rows that the runs of these settings over these seeds must give.
std::vector<std::string> ExpectedRows(const std::vector<Setting>& settings, int first, int last) {
    std::vector<std::string> rows{"discard,mutation,crossover,generation,seeds,mean,p10,p50,p90"};
    for (const Setting& s : settings) {
        const auto runs = ProgramRuns(s.discard, s.mutation, s.crossover, first, last);
        for (int generation = 0; generation < GENERATION_COUNT; ++generation) {
            std::vector<float> column;
            double sum = 0;
            for (const auto& run : runs) {
                column.push_back(run.means[static_cast<std::size_t>(generation)]);
                sum += column.back();
            }
            rows.push_back(std::to_string(s.discard) + "," + std::to_string(s.mutation) + "," +
                           std::to_string(s.crossover) + "," + std::to_string(generation) + "," +
                           std::to_string(runs.size()) + "," + Number(sum / runs.size()) + "," +
                           Number(SortedPercentile(column, 0.1)) + "," +
                           Number(SortedPercentile(column, 0.5)) + "," +
                           Number(SortedPercentile(column, 0.9)));
        }
    }
    return rows;
}

TEST(CompareTool, CsvEqualsAnAggregateOfTheProgramsOwnRunsSeedBySeed) {
    const struct {
        std::vector<std::string> arguments;
        std::vector<Setting> settings;
        int first, last;
    } cases[] = {
        {{"--discard", "0,45,99", "--seeds", "3-9", "--mutation=5", "--crossover", "60"},
         {{0, 5, 60}, {45, 5, 60}, {99, 5, 60}},
         3,
         9},
        {{"--crossover", "100,0", "--discard", "30", "--seeds", "11"},
         {{30, 2, 100}, {30, 2, 0}},
         1,
         11},
        {{"--mutation", "0-100:50", "--seeds", "65534-65535", "--discard", "10"},
         {{10, 0, 100}, {10, 50, 100}, {10, 100, 100}},
         65534,
         65535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--csv", "-"});
        const ToolOutcome run = RunCompare(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Lines(run.out), ExpectedRows(c.settings, c.first, c.last));
        arguments.insert(arguments.end(), {"--jobs", "1"});
        EXPECT_EQ(RunCompare(arguments).out, run.out);
    }
}

std::vector<SettingSummary> Summaries(const std::vector<int>& discards, int seeds) {
    std::vector<SettingSummary> summaries;
    for (const int discard : discards) {
        const auto runs = ProgramRuns(discard, 2, 100, 1, seeds);
        batch::Experiment setting{1, static_cast<std::int16_t>(discard), 2, 100};
        summaries.push_back(Summarise(setting, runs, false));
    }
    return summaries;
}

double Distance(platform::Pixel pixel, const Colour& colour) {
    const double red = platform::PixelRed(pixel) - colour.red * 255;
    const double green = platform::PixelGreen(pixel) - colour.green * 255;
    const double blue = platform::PixelBlue(pixel) - colour.blue * 255;
    return std::sqrt(red * red + green * green + blue * blue);
}

// The colour nearest to the wanted one within a pixel of (x, y).
double NearestDistance(const platform::Surface& picture, double x, double y, const Colour& colour) {
    double best = 1e9;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = static_cast<int>(std::lround(x)) + dx;
            const int py = static_cast<int>(std::lround(y)) + dy;
            if (px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height())
                best = std::min(best, Distance(picture.At(px, py), colour));
        }
    }
    return best;
}

platform::Surface Loaded(const std::string& path) {
    auto loaded = platform::LoadPng(path);
    EXPECT_TRUE(loaded) << loaded.Reason();
    return loaded ? loaded.Value() : platform::Surface(1, 1);
}

platform::Surface RasterisedSvg(const fs::path& svg) {
    const std::string png = svg.string() + ".png";
    const std::string command = "rsvg-convert -o '" + png + "' '" + svg.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return Loaded(png);
}

void ExpectLinesAndLegend(const platform::Surface& picture, const LineChartLayout& layout,
                          const std::vector<SettingSummary>& settings) {
    ASSERT_EQ(picture.Width(), 800);
    ASSERT_EQ(picture.Height(), 500);
    int checked = 0;
    for (std::size_t line = 0; line < settings.size(); ++line) {
        for (int generation = 0; generation < GENERATION_COUNT; ++generation) {
            const double y = LineChartY(layout, settings[line].generations[generation].mean);
            // Only where no other line passes within a few pixels.
            bool alone = true;
            for (std::size_t other = 0; other < settings.size(); ++other) {
                if (other != line &&
                    std::fabs(LineChartY(layout, settings[other].generations[generation].mean) -
                              y) < 6)
                    alone = false;
            }
            if (!alone) continue;
            ++checked;
            EXPECT_LT(NearestDistance(picture, LineChartX(layout.frame.plot, generation), y,
                                      layout.colours[line]),
                      40)
                << "line " << line << ", generation " << generation;
        }
    }
    EXPECT_GT(checked, 60);
    ASSERT_EQ(layout.legend.size(), settings.size());
    for (const LegendEntry& entry : layout.legend) {
        const Box& swatch = entry.swatch;
        EXPECT_LT(NearestDistance(picture, swatch.x + swatch.width / 2,
                                  swatch.y + swatch.height / 2, entry.colour),
                  20)
            << entry.label;
        // The label: dark pixels just right of the swatch.
        int dark = 0;
        for (int x = static_cast<int>(swatch.x + swatch.width); x < swatch.x + swatch.width + 60;
             ++x) {
            for (int y = static_cast<int>(swatch.y) - 5; y < swatch.y + 8; ++y)
                dark += Distance(picture.At(x, y), {0, 0, 0}) < 150;
        }
        EXPECT_GT(dark, 20) << entry.label;
    }
}

TEST(CompareTool, ChartLinesLieAtTheMeansInThePngAndTheSvg) {
    const fs::path scratch = MakeScratchDirectory("grelvian-compare-chart");
    const ToolOutcome run =
        RunCompare({"--discard", "0,60", "--seeds", "1-30", "--size", "800x500", "--png",
                    (scratch / "c.png").string(), "--svg", (scratch / "c.svg").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<SettingSummary> settings = Summaries({0, 60}, 30);
    const LineChartLayout layout = LayoutLineChart(800, 500, settings, Parameter::DISCARD, false);
    std::vector<std::string> labels;
    for (const auto& entry : layout.legend) labels.push_back(entry.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"discard 0 %", "discard 60 %"}));
    {
        SCOPED_TRACE("PNG");
        ExpectLinesAndLegend(Loaded((scratch / "c.png").string()), layout, settings);
    }
    {
        SCOPED_TRACE("SVG");
        ExpectLinesAndLegend(RasterisedSvg(scratch / "c.svg"), layout, settings);
    }
    fs::remove_all(scratch);
}

void ExpectCells(const platform::Surface& picture, const GridLayout& layout, const Grid& grid) {
    for (std::size_t row = 0; row < grid.rows.size(); ++row) {
        for (const int generation : {0, 1, 5, 30, 59}) {
            const Box cell = GridCell(layout, grid, static_cast<int>(row), generation);
            const Colour wanted = MapColour(GridShade(grid, grid.rows[row][generation]));
            EXPECT_LT(
                NearestDistance(picture, cell.x + cell.width / 2, cell.y + cell.height / 2, wanted),
                4)
                << "row " << row << ", generation " << generation;
        }
    }
}

TEST(CompareTool, HeatmapAndAllelesCellsTakeTheColourOfTheirValue) {
    const fs::path scratch = MakeScratchDirectory("grelvian-compare-grid");
    const ToolOutcome heat = RunCompare(
        {"--discard", "0-99:33", "--seeds", "12", "--heatmap", (scratch / "h.png").string()});
    ASSERT_EQ(heat.status, 0) << heat.err;
    const Grid heatmap = HeatmapGrid(Summaries({0, 33, 66, 99}, 12), Parameter::DISCARD);
    EXPECT_EQ(heatmap.rowLabels, (std::vector<std::string>{"0", "33", "66", "99"}));
    ExpectCells(Loaded((scratch / "h.png").string()), LayoutGrid(960, 600, heatmap), heatmap);

    const ToolOutcome alleles =
        RunCompare({"--discard", "20", "--seeds", "12", "--alleles", (scratch / "a.svg").string()});
    ASSERT_EQ(alleles.status, 0) << alleles.err;
    std::vector<batch::Experiment> experiments;
    for (std::uint16_t seed = 1; seed <= 12; ++seed) experiments.push_back({seed, 20, 2, 100});
    std::vector<batch::ExperimentResult> results(experiments.size());
    batch::BatchOptions options;
    options.jobs = 1;
    options.wantOnes = true;
    ASSERT_TRUE(batch::RunBatch(experiments, results, options));
    const Grid shares = AllelesGrid(Summarise(experiments[0], results, true));
    // The lesson the picture teaches: the most valuable gene is fixed long before the least.
    EXPECT_GT(shares.rows[15][59], 0.9);
    EXPECT_LT(shares.rows[0][59], shares.rows[15][59]);
    ExpectCells(RasterisedSvg(scratch / "a.svg"), LayoutGrid(960, 600, shares), shares);
    fs::remove_all(scratch);
}

TEST(CompareTool, RefusesBadCommandLinesWithOneLine) {
    const struct {
        std::vector<std::string> arguments;
        const char* named;
    } cases[] = {
        {{"--discard", "100", "--csv", "-"}, "--discard"},
        {{"--discard", "5-3", "--csv", "-"}, "--discard"},
        {{"--discard", "0-99:0", "--csv", "-"}, "--discard"},
        {{"--discard", "1,,2", "--csv", "-"}, "--discard"},
        {{"--discard", "1,1", "--csv", "-"}, "--discard"},
        {{"--discard", "-0", "--csv", "-"}, "--discard"},
        {{"--mutation", "101", "--csv", "-"}, "--mutation"},
        {{"--seeds", "0", "--csv", "-"}, "--seeds"},
        {{"--seeds", "9-2", "--csv", "-"}, "--seeds"},
        {{"--seeds", "1-65536", "--csv", "-"}, "--seeds"},
        {{"--size", "960", "--csv", "-"}, "--size"},
        {{"--size", "199x600", "--csv", "-"}, "--size"},
        {{"--y-range", "0-2", "--csv", "-"}, "--y-range"},
        {{"--heatmap", "h.bmp"}, "--heatmap"},
        {{"--jobs", "-1", "--csv", "-"}, "--jobs"},
        {{"--discard", "0,10", "--mutation", "1,2", "--csv", "-"}, "--mutation"},
        {{"--discard", "0,10", "--alleles", "a.png"}, "--alleles"},
        {{"--csv", "-", "--png", "-"}, "standard output"},
        {{"--discard", "10"}, "nothing to write"},
        {{"--help", "--bogus"}, "--bogus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        const ToolOutcome run = RunCompare(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(run.err.rfind("grelvian-compare: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
    const ToolOutcome help = RunCompare({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const std::string& line : Lines(help.out)) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CompareTool, AnOutputThatCannotBeWrittenIsOneLineAndTheOthersAreStillWritten) {
    const fs::path scratch = MakeScratchDirectory("grelvian-compare-unwritable");
    const std::string png = (scratch / "c.png").string();
    const ToolOutcome run = RunCompare({"--seeds", "2", "--csv", "/dev/full", "--png", png,
                                        "--heatmap", (scratch / "missing" / "h.svg").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "grelvian-compare: cannot write --heatmap to " +
                           (scratch / "missing" / "h.svg").string() +
                           ": No such file or directory\n"
                           "grelvian-compare: cannot write --csv to /dev/full: No space left on "
                           "device\n");
    EXPECT_EQ(Loaded(png).Width(), 960);
    fs::remove_all(scratch);
}

TEST(CompareTool, AnInterruptedRunWritesNothing) {
    const fs::path scratch = MakeScratchDirectory("grelvian-compare-interrupted");
    const std::string program = GRELVIAN_BUILD_DIR "/grelvian-compare";
    const std::string csv = (scratch / "all.csv").string();
    const std::string png = (scratch / "all.png").string();
    for (const int signal : {SIGINT, SIGTERM}) {
        const char* argv[] = {program.c_str(), "--discard", "0-99",      "--seeds",
                              "1-65535",       "--jobs",    "2",         "--csv",
                              csv.c_str(),     "--png",     png.c_str(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, program.c_str(), &quiet, nullptr,
                              const_cast<char* const*>(argv), environ),
                  0);
        posix_spawn_file_actions_destroy(&quiet);
        usleep(300000);
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << status;
        EXPECT_TRUE(fs::is_empty(scratch));
    }
    fs::remove_all(scratch);
}

}  // namespace
