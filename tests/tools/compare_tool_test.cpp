// grelvian-compare run as a program, its outputs read back: the CSV against an aggregate of the
// program's own engine run seed by seed (the diversity against a count over every pair of its
// individuals), the chart's lines and legend in the pixels of the PNG and of the SVG as
// rsvg-convert draws it, the words of the SVG as text, the heatmap's and the alleles' cells, the
// refusals, and an interrupted run that writes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/generation.h"
#include "engine/population.h"
#include "engine/random.h"
#include "platform/raster/png.h"
#include "platform/raster/png_facts.h"
#include "tests/support/png_chunks.h"
#include "tests/support/scratch_directory.h"
#include "tests/tools/tool_process.h"
#include "tools/charts/colours.h"
#include "tools/charts/grid_chart.h"
#include "tools/charts/line_chart.h"
#include "tools/compare/liberation_fonts.h"

// POSIX leaves this declaration to the program. Inside the unnamed namespace it would name another
// variable than the C library's. posix_spawn below hands it to the child as its environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

ToolOutcome RunCompare(const std::vector<std::string>& arguments) {
    return RunTool("grelvian-compare", arguments);
}

// One seed's run, as ProgramRuns fills it. Both members start at zero because the counts of ones
// and of differing genes are added up in place.
struct ProgramRun {
    batch::ExperimentResult result{};
    // Per generation as evaluated: the number of differing genes summed over every ordered pair
    // of distinct individuals, counted pair by pair.
    std::array<long, GENERATION_COUNT> differing{};
};

// The program's engine, one seed after the other, its generation cycle step by step as
// RunExperiment takes it, so that each generation's individuals can be read as evaluated.
std::vector<ProgramRun> ProgramRuns(int discard, int mutation, int crossover, int firstSeed,
                                    int lastSeed) {
    std::vector<ProgramRun> runs;
    for (int seed = firstSeed; seed <= lastSeed; ++seed) {
        ProgramRun run;
        // The engine keeps its state in globals, so each seed starts by setting the generator and
        // the scale and making a new population; otherwise a run could depend on the one before
        // it.
        SeedRandom(static_cast<std::uint16_t>(seed));
        fitnessValueScale = 65536;
        InitPopulation();
        for (int generation = 0; generation < GENERATION_COUNT; ++generation) {
            EvaluatePopulation();
            RankPopulation();
            // Read between ranking and breeding, while the population is still the one evaluated.
            // Each genome is packed into one word, gene g in bit g, so that two can be compared
            // with a single exclusive or; genes 0 and 3 set give 1 + 8 = 9.
            std::array<unsigned, POPULATION_SIZE> genomes{};
            for (int index = 0; index < POPULATION_SIZE; ++index) {
                for (int gene = 0; gene < GENE_COUNT; ++gene) {
                    genomes[index] |= (population[index].genes[gene] == 1 ? 1u : 0u) << gene;
                    run.result.ones[generation][gene] += population[index].genes[gene] == 1;
                }
            }
            for (const unsigned one : genomes) {
                // Running over all ordered pairs counts each pair twice and an individual against
                // itself as 0. For 0101 and 0110 the exclusive or is 0011, two differing genes, so
                // the pair adds 4 in all.
                for (const unsigned other : genomes)
                    run.differing[generation] += std::popcount(one ^ other);
            }
            BreedPopulation(static_cast<std::int16_t>(discard), static_cast<std::int16_t>(mutation),
                            static_cast<std::int16_t>(crossover));
            run.result.means[generation] = MeanFitness();
        }
        runs.push_back(run);
    }
    return runs;
}

// The rank-interpolated percentile, from a sorted copy.
double SortedPercentile(std::vector<float> values, double fraction) {
    std::sort(values.begin(), values.end());
    // The values must not be empty, as size() - 1 would wrap. With 7 seeds the 0.1 percentile has
    // rank 0.6: the smallest value plus 0.6 of the way to the second.
    const double rank = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(rank);
    // At the highest rank there is no next value to interpolate towards, and reading it would run
    // past the end.
    if (below + 1 == values.size()) return values[below];
    return values[below] +
           (rank - static_cast<double>(below)) * (values[below + 1] - values[below]);
}

// Has to format as the CSV does, since the rows are compared as text: up to nine significant
// digits, trailing zeros dropped, so 0.5 stays "0.5". Nine digits are enough to tell any two
// floats apart.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// In the order of the CSV's columns, which the brace lists of the cases rely on: {45, 5, 60} is
// discard 45, mutation 5, crossover 60.
struct Setting {
    int discard;
    int mutation;
    int crossover;
};

// The CSV rows that the runs of these settings over these seeds must give.
std::vector<std::string> ExpectedRows(const std::vector<Setting>& settings, int first, int last) {
    std::vector<std::string> rows{
        "discard,mutation,crossover,generation,seeds,mean,p10,p50,p90,diversity"};
    for (const Setting& s : settings) {
        const auto runs = ProgramRuns(s.discard, s.mutation, s.crossover, first, last);
        for (int generation = 0; generation < GENERATION_COUNT; ++generation) {
            std::vector<float> column;
            double sum = 0;
            long differing = 0;
            for (const auto& run : runs) {
                column.push_back(run.result.means[static_cast<std::size_t>(generation)]);
                sum += column.back();
                differing += run.differing[static_cast<std::size_t>(generation)];
            }
            // The diversity divides by the 100 * 99 ordered pairs of each run, matching how
            // differing was counted. One gene split 50 to 50 in a single run adds 2 * 50 * 50 =
            // 5000, and 5000 / 9900 is about 0.505.
            rows.push_back(std::to_string(s.discard) + "," + std::to_string(s.mutation) + "," +
                           std::to_string(s.crossover) + "," + std::to_string(generation) + "," +
                           std::to_string(runs.size()) + "," + Number(sum / runs.size()) + "," +
                           Number(SortedPercentile(column, 0.1)) + "," +
                           Number(SortedPercentile(column, 0.5)) + "," +
                           Number(SortedPercentile(column, 0.9)) + "," +
                           Number(differing / (100.0 * 99.0 * static_cast<double>(runs.size()))));
        }
    }
    return rows;
}

// The expected settings spell out what the arguments mean: a list keeps its order (crossover 100
// before 0), 0-100:50 stands for 0, 50 and 100, and a lone --seeds 11 for seeds 1 to 11. Mutation
// falls back to 2 and crossover to 100 where they are not given. The last case ends at the highest
// seed that fits 16 bits.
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
        // The output must not depend on --jobs: one job has to give the same bytes as the default.
        arguments.insert(arguments.end(), {"--jobs", "1"});
        EXPECT_EQ(RunCompare(arguments).out, run.out);
    }
}

// Builds the values the pictures should show from ProgramRuns rather than from the tool's output.
// Seeds start at 1, and mutation 2 and crossover 100 are the tool's defaults, so a test that uses
// this passes only --discard and --seeds as parameters.
std::vector<SettingSummary> Summaries(const std::vector<int>& discards, int seeds) {
    std::vector<SettingSummary> summaries;
    for (const int discard : discards) {
        std::vector<batch::ExperimentResult> results;
        for (const ProgramRun& run : ProgramRuns(discard, 2, 100, 1, seeds))
            results.push_back(run.result);
        batch::Experiment setting{1, static_cast<std::int16_t>(discard), 2, 100};
        summaries.push_back(Summarise(setting, results, true));
    }
    return summaries;
}

const FontMetrics& Fonts() {
    // Found once for the whole test program, as grelvian-compare finds them once for its run;
    // only their numbers are kept, so that no fontconfig or Cairo state is left for a static
    // destructor to release after other tests have reset them.
    static const FontMetrics metrics = [] {
        // The lambda returns a value, so a fatal ASSERT cannot be used in it; with no fonts the
        // expectation fails and empty metrics let the tests go on.
        const auto found = LiberationFonts::Find();
        EXPECT_TRUE(found) << found.Reason();
        return found ? found.Value()->Metrics() : FontMetrics{};
    }();
    return metrics;
}

// Straight-line distance in RGB on the 0 to 255 scale, the colour's 0 to 1 channels stretched to
// match. Black to white, the farthest apart, is about 441, which gives the limits in the checks
// below their measure.
double Distance(platform::Pixel pixel, const Colour& colour) {
    const double red = platform::PixelRed(pixel) - colour.red * 255;
    const double green = platform::PixelGreen(pixel) - colour.green * 255;
    const double blue = platform::PixelBlue(pixel) - colour.blue * 255;
    return std::sqrt(red * red + green * green + blue * blue);
}

// The colour nearest to the wanted one within a pixel of (x, y).
double NearestDistance(const platform::Surface& picture, double x, double y, const Colour& colour) {
    // Larger than any real distance, so a point whose neighbourhood lies wholly outside the
    // picture fails its check instead of reading beyond the edge.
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
    // c.svg becomes c.svg.png, which keeps this drawing apart from the c.png that the tool itself
    // wrote in the same directory.
    const std::string png = svg.string() + ".png";
    const std::string command = "rsvg-convert -o '" + png + "' '" + svg.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return Loaded(png);
}

// Checks a drawn picture against a layout computed apart from it: each line at its mean in the
// generations where it stands alone, then each legend entry's swatch and label. The fatal checks
// leave this function only; the caller carries on.
void ExpectLinesAndLegend(const platform::Surface& picture, const LineChartLayout& layout,
                          const std::vector<SettingSummary>& settings) {
    // The label loop below reads pixels without a bounds check, so a picture of another size must
    // stop here.
    ASSERT_EQ(picture.Width(), 800);
    ASSERT_EQ(picture.Height(), 500);
    int checked = 0;
    for (std::size_t line = 0; line < settings.size(); ++line) {
        for (int generation = 0; generation < GENERATION_COUNT; ++generation) {
            const double y = LineChartY(layout, settings[line].generations[generation].mean);
            // Only where no other line passes within a few pixels.
            bool alone = true;
            // Lines closer than 6 pixels could cover one another or be taken for each other, so
            // such a point is left out for both.
            for (std::size_t other = 0; other < settings.size(); ++other) {
                if (other != line &&
                    std::fabs(LineChartY(layout, settings[other].generations[generation].mean) -
                              y) < 6)
                    alone = false;
            }
            if (!alone) continue;
            ++checked;
            // The lines' ends are cut at the frame, whose outer half shows beside them.
            const double x = LineChartX(layout.frame.plot, generation) +
                             (generation == 0                      ? 2
                              : generation == GENERATION_COUNT - 1 ? -2
                                                                   : 0);
            EXPECT_LT(NearestDistance(picture, x, y, layout.colours[line]), 40)
                << "line " << line << ", generation " << generation;
        }
    }
    // Two settings have 2 * 60 = 120 points. Without this floor, lines lying on one another
    // throughout would pass with nothing checked.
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
        // Counts pixels close to black in a strip about 60 columns wide beside the swatch, from 5
        // rows above the swatch's top to just under 8 below it. White lies about 441 from black,
        // far beyond the limit of 150, so bare white background adds nothing.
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
    // The size, the seed count and the settings have to match the command above, or the expected
    // positions would not be the drawn ones. One layout serves both formats.
    const LineChartLayout layout =
        LayoutLineChart(800, 500, MeansChart(settings, Parameter::DISCARD, 30, false), Fonts());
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
    for (std::size_t panel = 0; panel < grid.panels.size(); ++panel) {
        const auto& rows = grid.panels[panel].rows;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (const int generation : {0, 1, 5, 30, 59}) {
                // Sampling at the cell's centre keeps the one-pixel neighbourhood away from the
                // cells beside it. The limit of 4 is tight against a greatest distance of 441, so
                // a colour from a clearly different value fails.
                const Box cell = GridCell(layout, grid, static_cast<int>(panel),
                                          static_cast<int>(row), generation);
                const Colour wanted = MapColour(GridShade(grid, rows[row][generation]));
                EXPECT_LT(NearestDistance(picture, cell.x + cell.width / 2,
                                          cell.y + cell.height / 2, wanted),
                          4)
                    << "panel " << panel << ", row " << row << ", generation " << generation;
            }
        }
    }
}

// A slide tool places a chart at the size its text was drawn for: a picture drawn twice as large
// records twice the default 96 dots per inch, and one only wider keeps the default's.
TEST(CompareTool, PngsRecordTheirColourSpaceResolutionAndTitle) {
    const fs::path scratch = MakeScratchDirectory("grelvian-compare-facts");
    const std::string software = RunCompare({"--version"}).out;
    // The scale is the smaller of width / 960 and height / 600: 1920x600 is twice as wide but no
    // higher, so it stays at 1, and 672x420 is 0.7 both ways.
    for (const auto& [size, scale] : std::vector<std::pair<std::string, double>>{
             {"960x600", 1}, {"1920x1200", 2}, {"1920x600", 1}, {"672x420", 0.7}}) {
        const fs::path chart = scratch / "chart.png";
        const fs::path heatmap = scratch / "heatmap.png";
        const ToolOutcome run =
            RunCompare({"--discard", "0,30", "--seeds", "1-5", "--size", size, "--png",
                        chart.string(), "--heatmap", heatmap.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        for (const fs::path& picture : {chart, heatmap}) {
            const auto chunks = testing_png::ReadChunkFile(picture);
            ASSERT_TRUE(chunks) << picture << " is not a PNG of whole chunks";
            testing_png::Recorded recorded = testing_png::RecordedIn(*chunks);
            EXPECT_EQ(recorded.srgbChunks, 1) << picture;
            EXPECT_EQ(recorded.xPerMetre, platform::PngPixelsPerMetre(scale))
                << size << " " << picture;
            EXPECT_EQ(recorded.yPerMetre, recorded.xPerMetre);
            EXPECT_EQ(recorded.texts["Software"] + "\n", software);
            EXPECT_TRUE(recorded.texts["Title"].starts_with("Mean fitness"))
                << recorded.texts["Title"];
        }
    }
    fs::remove_all(scratch);
}

// The grids are worked out from the program's own runs and laid out at the default 960 by 600,
// then the drawn cells are compared with them. 0-99:33 gives the rows 0, 33, 66 and 99; --seeds 12
// means seeds 1 to 12.
TEST(CompareTool, HeatmapAndAllelesCellsTakeTheColourOfTheirValue) {
    const fs::path scratch = MakeScratchDirectory("grelvian-compare-grid");
    const ToolOutcome heat = RunCompare(
        {"--discard", "0-99:33", "--seeds", "12", "--heatmap", (scratch / "h.png").string()});
    ASSERT_EQ(heat.status, 0) << heat.err;
    const Grid heatmap = HeatmapGrid(Summaries({0, 33, 66, 99}, 12), Parameter::DISCARD, 12);
    EXPECT_EQ(heatmap.rowLabels, (std::vector<std::string>{"0", "33", "66", "99"}));
    ExpectCells(Loaded((scratch / "h.png").string()), LayoutGrid(960, 600, heatmap, Fonts()),
                heatmap);

    // One setting: a strip of one row, not a block filling the plot.
    const ToolOutcome strip = RunCompare(
        {"--discard", "40", "--seeds", "12", "--heatmap", (scratch / "one.png").string()});
    ASSERT_EQ(strip.status, 0) << strip.err;
    const Grid one = HeatmapGrid(Summaries({40}, 12), Parameter::DISCARD, 12);
    const GridLayout oneLayout = LayoutGrid(960, 600, one, Fonts());
    EXPECT_LE(GridCell(oneLayout, one, 0, 0, 0).height, MakeFrame(960, 600, 0).plot.height / 3 + 1);
    ExpectCells(Loaded((scratch / "one.png").string()), oneLayout, one);

    // Two settings side by side on one colour scale, and their shares in the CSV.
    const ToolOutcome alleles =
        RunCompare({"--discard", "0,60", "--seeds", "12", "--alleles", (scratch / "a.svg").string(),
                    "--csv", (scratch / "a.csv").string()});
    ASSERT_EQ(alleles.status, 0) << alleles.err;
    const std::vector<SettingSummary> summaries = Summaries({0, 60}, 12);
    const Grid shares = AllelesGrid(summaries, Parameter::DISCARD, 12);
    ASSERT_EQ(shares.panels.size(), 2u);
    EXPECT_EQ(shares.panels[1].label, "discard 60 %");
    // The lesson the picture teaches: the most valuable gene is fixed long before the least.
    EXPECT_GT(shares.panels[1].rows[15][59], 0.9);
    EXPECT_LT(shares.panels[1].rows[0][59], shares.panels[1].rows[15][59]);
    ExpectCells(RasterisedSvg(scratch / "a.svg"), LayoutGrid(960, 600, shares, Fonts()), shares);

    std::ifstream csv(scratch / "a.csv");
    const std::string text((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
    const std::vector<std::string> rows = Lines(text);
    ASSERT_EQ(rows.size(), 1u + 2 * 60 * 16);
    EXPECT_EQ(rows[0], "discard,mutation,crossover,generation,seeds,gene,share");
    // A row's index is 1 + 960 * setting + 16 * generation + gene, where 960 is 60 * 16. The last
    // tuple is setting 1, generation 59, gene 15: 1 + 960 + 944 + 15 = 1920, the final row.
    for (const auto& [row, discard, generation, gene] : {std::tuple{1, 0, 0, 0},
                                                         {16, 0, 0, 15},
                                                         {17, 0, 1, 0},
                                                         {960 + 16 * 59 + 16, 60, 59, 15}}) {
        const double share = summaries[discard == 0 ? 0 : 1].shareOfOnes[generation][gene];
        EXPECT_EQ(rows[row], std::to_string(discard) + ",2,100," + std::to_string(generation) +
                                 ",12," + std::to_string(gene) + "," + Number(share));
    }
    fs::remove_all(scratch);
}

// Each command line must end with status 2, nothing on standard output, and a message that holds
// the text in named. The row with two lists is refused at --mutation because discard already has
// one, and two outputs cannot both go to "-".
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
        {{"--diversity", "d.txt"}, "--diversity"},
        {{"--csv", "-", "--png", "-"}, "standard output"},
        {{"--discard", "10"}, "nothing to write"},
        {{"--help", "--bogus"}, "--bogus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        const ToolOutcome run = RunCompare(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // The first newline being the last character means exactly one line. An empty message
        // would pass this check, as both sides are then npos, but not the next one, which wants
        // the program's name at the start.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(run.err.rfind("grelvian-compare: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
    const ToolOutcome help = RunCompare({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const std::string& line : Lines(help.out)) EXPECT_LE(line.size(), 80u) << line;
}

// The heatmap's directory does not exist, and /dev/full fails each write as a full disk would.
// Each failure has its own line, the heatmap's first although --csv comes first on the command
// line, and the status is 1, not the 2 of a refused command line.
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

// Discards 0 to 99 with 65535 seeds make 6,553,500 experiments, so many that the run should still
// be under way when the signal comes. Both signals must end it with an exit of its own, and the
// directory must be as empty as before.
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
        // Time for the child to start and have its signal handling in place; a signal before that
        // would kill it, and WIFEXITED would be false.
        usleep(300000);
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        // 130 is 128 plus the number of SIGINT, and it is expected after SIGTERM as well, not 143.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << status;
        // Covers half-written and temporary files too, as nothing at all may be left. It also
        // means the second signal's run starts in an empty directory.
        EXPECT_TRUE(fs::is_empty(scratch));
    }
    fs::remove_all(scratch);
}

}  // namespace

namespace {

// The contents of the SVG's <text> elements, in order, with the entities of & < > " read back.
std::vector<std::string> SvgTexts(const std::string& svg) {
    std::vector<std::string> texts;
    // A plain search, not a parser: it counts on each text element having attributes, so that a
    // space follows its name, and on its content holding no further tags.
    for (std::size_t at = svg.find("<text "); at != std::string::npos;
         at = svg.find("<text ", at + 1)) {
        const std::size_t start = svg.find('>', at) + 1;
        std::string text = svg.substr(start, svg.find("</text>", start) - start);
        // The ampersand has to come last. Read back first, it would turn an escaped ampersand
        // followed by lt; into an entity that the next search replaces again.
        for (const auto& [entity, character] :
             {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
            for (std::size_t e = text.find(entity); e != std::string::npos; e = text.find(entity))
                text.replace(e, std::string(entity).size(), character);
        }
        texts.push_back(text);
    }
    return texts;
}

// A file that cannot be opened gives an empty string, which the test below catches by finding no
// texts in it.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// Reads the SVGs of all four charts as text: the picture's title comes first among the words, each
// listed word must be the whole content of a text element, and each point or cell carries a title
// of its own that tells its value.
TEST(CompareTool, SvgWordsAreTextWithATitleAndADescription) {
    const fs::path scratch = MakeScratchDirectory("grelvian-compare-svg-text");
    const ToolOutcome run =
        RunCompare({"--discard", "0,60", "--seeds", "5", "--svg", (scratch / "c.svg").string(),
                    "--diversity", (scratch / "d.svg").string(), "--alleles",
                    (scratch / "a.svg").string(), "--heatmap", (scratch / "h.svg").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const struct {
        const char* file;
        std::string title;
        std::vector<std::string> words;
        // Points and cells that say what they stand for, and the first of them.
        int marks;
        std::string firstMark;
    } cases[] = {
        {"c.svg",
         "Mean fitness, 5 seeds, mutation 2 %, crossover 100 %",
         {"Generations", "Mean fitness", "0", "10", "50", "59", "0.0", "0.4", "1.0", "discard 0 %",
          "discard 60 %", "shaded: 10-90 % of seeds"},
         120,
         "discard 0 %, generation 0: mean fitness 0."},
        {"d.svg",
         "Diversity, 5 seeds, mutation 2 %, crossover 100 %",
         {"Generations", "Genes in which two individuals differ", "0", "4", "8", "59",
          "discard 0 %", "discard 60 %"},
         120,
         "discard 0 %, generation 0: diversity "},
        {"a.svg",
         "Share of 1s at each gene position, 5 seeds, mutation 2 %, crossover 100 %",
         {"Generations", "Gene position", "Share of 1s", "discard 0 %", "discard 60 %", "0", "15",
          "0.0", "1.0"},
         2 * 16 * 60,
         "discard 0 %, gene 0, generation 0: share of 1s 0."},
        {"h.svg",
         "Mean fitness by discard and generation, 5 seeds, mutation 2 %, crossover 100 %",
         {"Generations", "Discard (%)", "Mean fitness", "0", "60", "59"},
         2 * 60,
         "discard 0 %, generation 0: mean fitness 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string svg = FileText(scratch / c.file);
        const std::vector<std::string> texts = SvgTexts(svg);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), c.title);
        for (const std::string& word : c.words)
            EXPECT_NE(std::find(texts.begin(), texts.end(), word), texts.end()) << word;
        EXPECT_NE(svg.find("<title id=\"title\">" + c.title + "</title>"), std::string::npos);
        EXPECT_NE(svg.find("<desc id=\"desc\">"), std::string::npos);
        EXPECT_NE(svg.find("font-family=\"'Liberation Sans'"), std::string::npos);
        int marks = 0;
        // A mark's title is the last thing in its element, so a closing tag follows it at once. A
        // title with something else after it is not counted, as the picture's own must not be if
        // the number is to come out.
        for (std::size_t at = svg.find("</title></"); at != std::string::npos;
             at = svg.find("</title></", at + 1))
            ++marks;
        EXPECT_EQ(marks, c.marks);
        // The picture's own title has an id, so the bare opening tag passes it over. The expected
        // text stops before the digits that depend on the runs.
        EXPECT_NE(svg.find("><title>" + c.firstMark), std::string::npos) << c.firstMark;
        // No glyph drawn as an outline.
        EXPECT_EQ(svg.find("<path"), std::string::npos);
        EXPECT_EQ(svg.find("<symbol"), std::string::npos);
    }
    fs::remove_all(scratch);
}
