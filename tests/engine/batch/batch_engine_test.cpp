// The batch engine against the program's own engine: the same means bit for bit and the same
// counts of 1s per gene position, on each kernel, over a table that reaches every discard value
// and the extremes of seed and percentages; then its errors, its stop flag and its progress calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/batch/batch_engine.h"
#include "engine/generation.h"
#include "engine/population.h"
#include "engine/random.h"
#include "tests/engine/batch/experiment_table.h"

namespace {

using batch::Experiment;
using batch::ExperimentResult;

// The program's engine, stepped as RunExperiment steps it, counting the 1s of each generation
// right after its evaluation; the means are RunExperiment's own.
ExperimentResult ProgramResult(const Experiment& experiment) {
    ExperimentResult result{};
    SeedRandom(experiment.seed);
    RunExperiment(result.means, experiment.discard, experiment.mutation, experiment.crossover);

    SeedRandom(experiment.seed);
    fitnessValueScale = 65536;
    InitPopulation();
    for (int generation = 0; generation < GENERATION_COUNT; ++generation) {
        EvaluatePopulation();
        for (const auto& individual : population) {
            for (int gene = 0; gene < GENE_COUNT; ++gene) {
                result.ones[generation][gene] += individual.genes[gene] == 1;
            }
        }
        RankPopulation();
        BreedPopulation(experiment.discard, experiment.mutation, experiment.crossover);
    }
    return result;
}

// One test for every path, so that the program's results, the slow part, are computed once.
TEST(BatchAgainstProgram, GivesTheProgramsMeansAndOnesBitForBitOnEachPath) {
    const std::vector<Experiment> table = batch::test::ExperimentTable();
    std::vector<ExperimentResult> expected;
    for (const auto& experiment : table) {
        expected.push_back(ProgramResult(experiment));
    }
    std::vector<batch::Path> paths{batch::Path::Portable, batch::Path::Automatic};
    if (batch::VectorPathAvailable()) paths.push_back(batch::Path::Vector);
    for (const batch::Path path : paths) {
        for (const bool wantOnes : {true, false}) {
            SCOPED_TRACE(testing::Message() << (path == batch::Path::Portable ? "portable path"
                                                : path == batch::Path::Vector ? "vector path"
                                                                              : "automatic path")
                                            << (wantOnes ? "" : ", no ones"));
            std::vector<ExperimentResult> actual(table.size());
            batch::BatchOptions options;
            options.path = path;
            options.wantOnes = wantOnes;
            ASSERT_TRUE(batch::RunBatch(table, actual, options));
            for (std::size_t index = 0; index < table.size(); ++index) {
                const auto& e = table[index];
                SCOPED_TRACE(testing::Message()
                             << "seed " << e.seed << ", discard " << e.discard << ", mutation "
                             << e.mutation << ", crossover " << e.crossover);
                for (int generation = 0; generation < GENERATION_COUNT; ++generation) {
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(actual[index].means[generation]),
                              std::bit_cast<std::uint32_t>(expected[index].means[generation]))
                        << "generation " << generation;
                    if (wantOnes) {
                        ASSERT_EQ(actual[index].ones[generation], expected[index].ones[generation])
                            << "generation " << generation;
                    }
                }
            }
        }
    }
}

TEST(RunBatch, RejectsWhatItCannotRun) {
    std::vector<Experiment> experiments{{1, 30, 2, 100}};
    std::vector<ExperimentResult> results(1);
    const batch::BatchOptions options;
    for (const std::int16_t discard : {-1, 100, -32768}) {
        experiments[0].discard = discard;
        EXPECT_THROW(batch::RunBatch(experiments, results, options), std::invalid_argument)
            << "discard " << discard;
    }
    experiments[0].discard = 30;
    std::vector<ExperimentResult> tooFew;
    EXPECT_THROW(batch::RunBatch(experiments, tooFew, options), std::invalid_argument);
    batch::BatchOptions reusing;
    reusing.reuseGroup = 2;
    std::vector<ExperimentResult> notWholeGroups(3);
    EXPECT_THROW(batch::RunBatch(experiments, notWholeGroups, reusing), std::invalid_argument);
    EXPECT_THROW(batch::RunBatch(experiments, tooFew, reusing), std::invalid_argument);
    if (!batch::VectorPathAvailable()) {
        batch::BatchOptions vector;
        vector.path = batch::Path::Vector;
        EXPECT_THROW(batch::RunBatch(experiments, results, vector), std::invalid_argument);
    }
}

TEST(RunBatch, AnEmptyBatchIsComplete) {
    EXPECT_TRUE(batch::RunBatch({}, {}, batch::BatchOptions{}));
}

std::vector<Experiment> ManyExperiments(std::size_t count) {
    std::vector<Experiment> experiments;
    for (std::size_t index = 0; index < count; ++index) {
        experiments.push_back({static_cast<std::uint16_t>(index), 30, 2, 100});
    }
    return experiments;
}

TEST(RunBatch, StopsSoonOnceTheFlagIsSet) {
    // Seconds of work on one thread, so that the run cannot end before the flag is seen.
    const auto experiments = ManyExperiments(40000);
    std::vector<ExperimentResult> results(experiments.size());
    for (const unsigned jobs : {1u, 4u}) {
        std::atomic<bool> stop{true};
        batch::BatchOptions options;
        options.jobs = jobs;
        options.stop = &stop;
        EXPECT_FALSE(batch::RunBatch(experiments, results, options)) << jobs << " jobs";
    }
    std::atomic<bool> stop{false};
    batch::BatchOptions options;
    options.jobs = 1;
    options.stop = &stop;
    options.progress = [&](std::size_t, std::size_t) { stop = true; };
    EXPECT_FALSE(batch::RunBatch(experiments, results, options));
}

TEST(RunBatch, ReportsProgressFromTheCallingThreadEndingWithTheTotal) {
    const auto experiments = ManyExperiments(3000);
    std::vector<ExperimentResult> results(experiments.size());
    std::vector<std::size_t> reported;
    const auto caller = std::this_thread::get_id();
    batch::BatchOptions options;
    options.jobs = 2;
    options.progress = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_EQ(total, experiments.size());
        reported.push_back(done);
    };
    ASSERT_TRUE(batch::RunBatch(experiments, results, options));
    ASSERT_FALSE(reported.empty());
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_EQ(reported.back(), experiments.size());
}

// Groups of an odd size, so that chunks straddle them, run through records for two groups: every
// result lands where it should and equals a run with a record each, and a group's records stay
// as filled until the call for the last of them returns, even when that call is slow and the
// other workers run on. Finished calls sleep now and then to let them.
TEST(RunBatch, ReusesItsResultsGroupByGroup) {
    constexpr std::size_t GROUP = 37;
    constexpr std::size_t GROUPS = 24;
    const auto experiments = ManyExperiments(GROUP * GROUPS);
    std::vector<ExperimentResult> whole(experiments.size());
    ASSERT_TRUE(batch::RunBatch(experiments, whole, {}));
    for (const unsigned jobs : {1u, 8u}) {
        SCOPED_TRACE(std::to_string(jobs) + " jobs");
        std::vector<ExperimentResult> ring(2 * GROUP);
        std::vector<ExperimentResult> copied(experiments.size());
        std::vector<std::atomic<std::size_t>> left(GROUPS);
        for (auto& count : left) count = GROUP;
        std::atomic<std::size_t> intact{0};
        batch::BatchOptions options;
        options.jobs = jobs;
        options.reuseGroup = GROUP;
        options.finished = [&](std::size_t first, std::size_t end) {
            for (std::size_t index = first; index < end; ++index)
                copied[index] = ring[index % ring.size()];
            for (std::size_t index = first; index < end;) {
                const std::size_t group = index / GROUP;
                const std::size_t groupEnd = std::min(end, (group + 1) * GROUP);
                if (left[group].fetch_sub(groupEnd - index) == groupEnd - index) {
                    if (group % 3 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    bool same = true;
                    for (std::size_t seed = group * GROUP; seed < (group + 1) * GROUP; ++seed) {
                        const ExperimentResult& kept = ring[seed % ring.size()];
                        same = same && kept.means == whole[seed].means;
                    }
                    intact += same;
                }
                index = groupEnd;
            }
        };
        ASSERT_TRUE(batch::RunBatch(experiments, ring, options));
        EXPECT_EQ(intact.load(), GROUPS);
        for (std::size_t index = 0; index < experiments.size(); ++index)
            ASSERT_EQ(copied[index].means, whole[index].means) << index;
    }
}

}  // namespace
