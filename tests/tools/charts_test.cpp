// The charts library on its own: the ordered colours, the diversity's count against every pair of
// a small population, and the session the web page drives giving grelvian-compare's very bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/batch/batch_engine.h"
#include "tests/support/scratch_directory.h"
#include "tests/tools/tool_process.h"
#include "tools/charts/chart_session.h"
#include "tools/charts/colours.h"
#include "tools/charts/summary.h"
#include "tools/compare/liberation_fonts.h"

namespace {

namespace fs = std::filesystem;

// CIE L* of an sRGB colour, 0 (black) to 100 (white).
double Lightness(const Colour& colour) {
    // Undoes the sRGB transfer curve: a straight line near black, a power law above it. A channel
    // of 0.5, for example, comes out as about 0.214.
    auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double y =
        0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
    // The two branches meet at 216/24389, the cube of 6/29: 116 * 6/29 - 16 and 216/27 both give
    // 8. The cube root alone would fall to -16 at black.
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

TEST(Charts, TheColourMapAndTheLinesGrowLighterWithTheirValue) {
    double previous = -1;
    for (int step = 0; step <= 200; ++step) {
        const double lightness = Lightness(MapColour(step / 200.0));
        EXPECT_GT(lightness, previous) << "at " << step / 200.0;
        previous = lightness;
    }
    for (const int count : {2, 3, 4, 10, 30}) {
        SCOPED_TRACE(count);
        for (int index = 1; index < count; ++index) {
            // Neighbouring lines apart by a visible step, however many there are in the legend.
            const double step = Lightness(OrderedLineColour(index, count)) -
                                Lightness(OrderedLineColour(index - 1, count));
            // The limit has to drop for long legends: 30 lines have 29 gaps within a range of 100,
            // and 29 steps of more than 4 would need 116.
            EXPECT_GT(step, count <= 10 ? 4 : 1) << index;
        }
    }
}

// Compares two ways to one number: DiversityNumerator works from how many individuals hold a 1 at
// each position, the test from every pair, gene by gene. With k ones among n individuals a
// position separates k * (n - k) pairs. In the second trial with 5 individuals, 2 hold 1s and 3
// hold 0s, so each position adds 6 to differing and should add 12 to the numerator.
TEST(Charts, DiversityIsTheMeanDifferenceOverEveryPairOfASmallPopulation) {
    std::mt19937 random(7);
    for (const int size : {2, 3, 5, 8, 100}) {
        for (int trial = 0; trial < 4; ++trial) {
            SCOPED_TRACE(std::to_string(size) + " individuals, trial " + std::to_string(trial));
            std::vector<std::array<int, GENE_POSITIONS>> genomes(static_cast<std::size_t>(size));
            // The first trial all alike, the second all 1s against all 0s at every position.
            for (std::size_t one = 0; one < genomes.size(); ++one) {
                for (auto& gene : genomes[one])
                    gene = trial == 0 ? 1 : trial == 1 ? static_cast<int>(one % 2) : random() % 2;
            }
            // A count can reach the size of the population; the largest here, 100, fits a
            // std::uint8_t.
            std::array<std::uint8_t, GENE_POSITIONS> ones{};
            long differing = 0;
            for (std::size_t one = 0; one < genomes.size(); ++one) {
                for (int gene = 0; gene < GENE_POSITIONS; ++gene) ones[gene] += genomes[one][gene];
                // Starting after one visits each pair once and leaves out an individual against
                // itself. The numerator counts ordered pairs, hence the factor 2 in the comparison
                // below.
                for (std::size_t other = one + 1; other < genomes.size(); ++other) {
                    for (int gene = 0; gene < GENE_POSITIONS; ++gene)
                        differing += genomes[one][gene] != genomes[other][gene];
                }
            }
            EXPECT_EQ(DiversityNumerator(ones, size), 2 * differing);
            const double pairs = size * (size - 1) / 2.0;
            // Exact equality holds for these doubles: both quotients have the same value, built
            // from whole numbers a double holds exactly, so the division rounds them alike.
            EXPECT_EQ(DiversityNumerator(ones, size) / (size * (size - 1.0)), differing / pairs);
            if (trial == 0) {
                EXPECT_EQ(differing, 0);
            }
        }
    }
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Percentiles against their definition on a sorted copy, for values spread, tied, all equal,
// crowded beside one far outlier, negative, and too few to interpolate between.
TEST(Charts, PercentilesAreThoseOfTheSortedValues) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> spread(0.4f, 0.6f);
    std::vector<std::vector<float>> cases;
    cases.emplace_back();
    for (int index = 0; index < 3000; ++index) cases.back().push_back(spread(random));
    cases.emplace_back();
    for (int index = 0; index < 1000; ++index)
        cases.back().push_back(static_cast<float>(random() % 7) / 65536.0f);
    cases.push_back(std::vector<float>(500, 0.75f));
    cases.push_back(std::vector<float>(999, 0.5f));
    cases.back().push_back(1e30f);
    cases.push_back({-3.5f, 2.0f, -0.25f, 7.0f, 0.0f, -100.0f});
    cases.push_back({0.5f});
    cases.push_back({0.25f, 0.75f});
    for (std::size_t index = 0; index < cases.size(); ++index) {
        std::vector<float> sorted = cases[index];
        std::sort(sorted.begin(), sorted.end());
        // One by one, and all at once in an order of their own.
        const std::vector<double> fractions{0.9, 0.1, 0.5, 1.0, 0.0, 0.5};
        // The fractions are out of order and hold 0.5 twice: the results must come back in the
        // order asked, one for each.
        const std::vector<double> together = Percentiles(cases[index], fractions);
        ASSERT_EQ(together.size(), fractions.size());
        for (std::size_t at = 0; at < fractions.size(); ++at) {
            const double fraction = fractions[at];
            // For the case of six values, fraction 0.9 has rank 0.9 * 5 = 4.5, halfway between the
            // sorted 2 and 7, which gives 4.5.
            const double rank = fraction * static_cast<double>(sorted.size() - 1);
            const auto below = static_cast<std::size_t>(std::floor(rank));
            const double low = sorted[below];
            // At fraction 1, or with a single value, there is no next element; the last one is
            // used again and the interpolation adds nothing.
            const double high = sorted[std::min(below + 1, sorted.size() - 1)];
            const double expected = low + (rank - static_cast<double>(below)) * (high - low);
            EXPECT_EQ(Percentile(cases[index], fraction), expected)
                << "case " << index << ", fraction " << fraction;
            EXPECT_EQ(together[at], expected) << "case " << index << ", fraction " << fraction;
        }
    }
}

TEST(Charts, ASessionGivesTheBytesGrelvianCompareWrites) {
    const auto fonts = LiberationFonts::Find();
    ASSERT_TRUE(fonts) << fonts.Reason();
    ChartSession session(fonts.Value()->Metrics());
    // A refused setting is answered with a message that names the option; an empty string means
    // accepted. The session must still take good settings after both refusals.
    EXPECT_NE(session.Configure(std::vector<std::string>{"--discard=0,100"}).find("--discard"),
              std::string::npos);
    EXPECT_NE(session.Configure(std::vector<std::string>{"--png=x.png"}), "");

    const fs::path scratch = MakeScratchDirectory("grelvian-charts-session");
    const std::vector<std::string> settings = {"--mutation=0,2,5", "--seeds=4-9", "--size=700x450",
                                               "--y-range=auto"};
    ASSERT_EQ(session.Configure(settings), "");
    // Three mutation rates times six seeds. Seeds run fastest, so index 6 is mutation 2 with seed
    // 4, and discard has its default of 30.
    ASSERT_EQ(session.Experiments().size(), 18u);
    EXPECT_EQ(session.SettingCount(), 3u);
    EXPECT_EQ(session.Experiments()[6].mutation, 2);
    EXPECT_EQ(session.Experiments()[6].seed, 4);
    EXPECT_EQ(session.Experiments()[6].discard, 30);

    std::vector<batch::ExperimentResult> results(session.Experiments().size());
    batch::BatchOptions options;
    options.wantOnes = true;
    ASSERT_TRUE(batch::RunBatch(session.Experiments(), results, options));
    const std::span<const batch::ExperimentResult> all(results);
    // A setting has six seeds here, so five results are refused.
    EXPECT_FALSE(session.Summarise(0, all.subspan(0, 5)));
    for (std::size_t setting = 0; setting < 3; ++setting) {
        // No picture can be had until the last setting is summarised: asked before each of the
        // three, Svg answers with an empty string.
        EXPECT_EQ(session.Svg(ChartKind::MEANS), "");
        EXPECT_TRUE(session.Summarise(setting, all.subspan(setting * 6, 6)));
    }
    ASSERT_TRUE(session.Complete());

    const struct {
        ChartKind kind;
        const char* option;
    } pictures[] = {{ChartKind::MEANS, "--svg"},
                    {ChartKind::HEATMAP, "--heatmap"},
                    {ChartKind::ALLELES, "--alleles"},
                    {ChartKind::DIVERSITY, "--diversity"}};
    std::vector<std::string> arguments = settings;
    // Skipping the two dashes names each file after its option, so --heatmap goes to heatmap.svg.
    for (const auto& picture : pictures)
        arguments.push_back(std::string(picture.option) + "=" +
                            (scratch / (picture.option + 2)).string() + ".svg");
    arguments.push_back("--csv=" + (scratch / "alleles.csv").string());
    ASSERT_EQ(RunTool("grelvian-compare", arguments).status, 0);
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.option);
        EXPECT_EQ(session.Svg(picture.kind),
                  FileText(scratch / (std::string(picture.option + 2) + ".svg")));
    }
    EXPECT_EQ(session.Csv(CsvForm::ALLELES), FileText(scratch / "alleles.csv"));
    // With --alleles given, the run above wrote the gene shares as its CSV. The means need a run
    // of their own without it.
    std::vector<std::string> csv = settings;
    csv.insert(csv.end(), {"--csv", "-"});
    EXPECT_EQ(session.Csv(CsvForm::MEANS), RunTool("grelvian-compare", csv).out);
    fs::remove_all(scratch);
}

}  // namespace
