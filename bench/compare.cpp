// How long grelvian-compare takes from start to exit for the whole landscape: every discard value
// 0 to 99 with 1000 seeds each, written as a heatmap and as CSV (the aim: under 1.5 s on a
// 15-core machine), on one thread and on every core, with the parallel efficiency end to end and
// the processor time per experiment of each; then the same work in this process, step by step,
// to show where the time goes, and beside them the machine's own slowdown on every core, for the
// batch engine in processes that share nothing. Leans on the built tool, found beside the
// benchmarks' folder, and on its library. Each figure is the fastest of a few runs, since other
// work on the machine only ever adds time; the load average is printed beside them.
#include <sched.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "bench/machine_figures.h"
#include "bench/rounds.h"
#include "engine/batch/batch_engine.h"
#include "tools/common/output_file.h"
#include "tools/compare/compare_options.h"
#include "tools/compare/outputs.h"
#include "tools/compare/run_settings.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The processor time per experiment, in us, of `processes` processes at once, each running the
// same experiments through the batch engine on one thread and pinned to a core of its own: work
// that shares nothing between cores but the machine itself. Forked without exec, before this
// process has any thread of its own besides the calling one.
double SeparateProcessesCpu(unsigned processes, const std::vector<batch::Experiment>& experiments) {
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof allowed, &allowed);
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE && cores.size() < processes; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) cores.push_back(cpu);
    const double before = bench::ProcessorSeconds(RUSAGE_CHILDREN);
    std::vector<pid_t> children;
    for (const int core : cores) {
        const pid_t child = fork();
        if (child == 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(core, &one);
            sched_setaffinity(0, sizeof one, &one);
            std::vector<batch::ExperimentResult> results(experiments.size());
            batch::BatchOptions options;
            options.jobs = 1;
            options.wantOnes = true;
            batch::RunBatch(experiments, results, options);
            _exit(0);
        }
        if (child > 0) children.push_back(child);
    }
    for (const pid_t child : children) waitpid(child, nullptr, 0);
    return (bench::ProcessorSeconds(RUSAGE_CHILDREN) - before) /
           (static_cast<double>(children.size()) * static_cast<double>(experiments.size())) * 1e6;
}

}  // namespace

int main() {
    const fs::path tool =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "grelvian-compare";
    std::string pattern = (fs::temp_directory_path() / "grelvian-bench-compare-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path scratch = pattern;
    const std::string heatmap = (scratch / "h.png").string();
    const std::string csv = (scratch / "h.csv").string();
    std::printf("load average before: %s\n", bench::LoadAverage().c_str());

    // Each round runs the command on one thread and on every core, back to back: the parallel
    // efficiency is the one-thread wall time over cores x the all-core wall time, and the
    // processor time per experiment on every core against one thread's says what sharing the
    // machine's caches and memory costs each experiment.
    constexpr int RUNS = 5;
    constexpr double EXPERIMENTS = 100 * 1000;
    const unsigned cores = batch::AvailableCores();
    std::vector<double> walls, efficiencies, cpuRatios, oneWalls, oneCpus, allCpus;
    for (int run = 0; run < RUNS; ++run) {
        double wall[2] = {0, 0}, cpu[2] = {0, 0};
        for (int side = 0; side < 2; ++side) {
            const std::string jobs = "--jobs=" + std::to_string(side == 0 ? 1 : cores);
            const char* argv[] = {tool.c_str(), jobs.c_str(), "--discard", "0-99",
                                  "--seeds",    "1-1000",     "--heatmap", heatmap.c_str(),
                                  "--csv",      csv.c_str(),  nullptr};
            const double cpuBefore = bench::ProcessorSeconds(RUSAGE_CHILDREN);
            const auto start = Clock::now();
            pid_t child = 0;
            if (posix_spawn(&child, tool.c_str(), nullptr, nullptr, const_cast<char* const*>(argv),
                            environ) != 0) {
                std::fprintf(stderr, "cannot start %s (build grelvian-compare)\n", tool.c_str());
                return 1;
            }
            int status = 0;
            waitpid(child, &status, 0);
            wall[side] = Since(start);
            cpu[side] = bench::ProcessorSeconds(RUSAGE_CHILDREN) - cpuBefore;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "grelvian-compare failed\n");
                return 1;
            }
        }
        oneWalls.push_back(wall[0]);
        walls.push_back(wall[1]);
        efficiencies.push_back(wall[0] / (cores * wall[1]));
        oneCpus.push_back(cpu[0] / EXPERIMENTS * 1e6);
        allCpus.push_back(cpu[1] / EXPERIMENTS * 1e6);
        cpuRatios.push_back(cpu[1] / cpu[0]);
    }
    std::printf(
        "grelvian-compare --discard 0-99 --seeds 1-1000 --heatmap h.png --csv h.csv, "
        "median (min-max) of %d rounds:\n",
        RUNS);
    std::printf("  wall time: --jobs=1 %s s, --jobs=%u %s s (aim: under 1.5 s)\n",
                bench::Describe(bench::SpreadOf(oneWalls)).c_str(), cores,
                bench::Describe(bench::SpreadOf(walls)).c_str());
    std::printf(
        "  parallel efficiency, wall of --jobs=1 over %u x wall of --jobs=%u: %s (aim: at "
        "least 0.85)\n",
        cores, cores, bench::Describe(bench::SpreadOf(efficiencies), "%.2f").c_str());
    std::printf(
        "  CPU per experiment: %s us on one thread, %s us on %u; ratio %s (aim: at most "
        "1.10)\n",
        bench::Describe(bench::SpreadOf(oneCpus), "%.1f").c_str(),
        bench::Describe(bench::SpreadOf(allCpus), "%.1f").c_str(), cores,
        bench::Describe(bench::SpreadOf(cpuRatios), "%.2f").c_str());
    // The same kind of experiments in processes that share nothing, a round of one and a round
    // of one per core back to back, so that the machine's own state at the time is in the floor.
    std::vector<batch::Experiment> sample;
    for (int discard = 0; discard < 100; ++discard) {
        for (int seed = 1; seed <= 20; ++seed)
            sample.push_back(
                {static_cast<std::uint16_t>(seed), static_cast<std::int16_t>(discard), 2, 100});
    }
    std::vector<double> separateRatios;
    for (int run = 0; run < RUNS; ++run) {
        const double alone = SeparateProcessesCpu(1, sample);
        separateRatios.push_back(SeparateProcessesCpu(cores, sample) / alone);
    }
    std::printf(
        "  the machine's own slowdown: %s for the batch engine in %u separate processes, one per "
        "core, over one alone; %.2f for integer work that shares nothing, %u threads over one (the "
        "floor under that ratio)\n",
        bench::Describe(bench::SpreadOf(separateRatios), "%.2f").c_str(), cores,
        bench::AllCoreSlowdown(cores), cores);

    CompareOptions options;
    options.discard.clear();
    for (int discard = 0; discard < 100; ++discard) options.discard.push_back(discard);
    options.heatmap = heatmap;
    options.csv = csv;
    Settle(options);
    double running = 1e30, making = 1e30, writing = 1e30;
    for (int run = 0; run < RUNS; ++run) {
        // As the tool does it: the fonts looked up while the experiments run.
        auto start = Clock::now();
        std::shared_future<FoundFonts> fonts = LookUpFonts(options);
        const auto settings = RunSettings(options, nullptr, {});
        running = std::min(running, Since(start));
        start = Clock::now();
        const MadeOutputs made = MakeOutputs(options, *settings, std::move(fonts));
        making = std::min(making, Since(start));
        start = Clock::now();
        std::vector<tools::FileToWrite> files;
        for (const Output& output : made.outputs) files.push_back({output.path, output.bytes});
        tools::WriteOutputFiles(files);
        writing = std::min(writing, Since(start));
    }
    std::printf(
        "  in process: experiments and summaries (fonts looked up meanwhile) %.3f s, heatmap and "
        "CSV made %.3f s, written %.3f s\n",
        running, making, writing);

    // The engine alone on the same experiments in one batch: what the slices and summaries add.
    std::vector<batch::Experiment> experiments;
    for (const int discard : options.discard) {
        for (int seed = 1; seed <= 1000; ++seed)
            experiments.push_back(
                {static_cast<std::uint16_t>(seed), static_cast<std::int16_t>(discard), 2, 100});
    }
    std::vector<batch::ExperimentResult> results(experiments.size());
    batch::BatchOptions engineOptions;
    engineOptions.wantOnes = NeedsOnes(options);  // the CSV's diversity needs the counts
    double engine = 1e30;
    for (int run = 0; run < RUNS; ++run) {
        const auto start = Clock::now();
        batch::RunBatch(experiments, results, engineOptions);
        engine = std::min(engine, Since(start));
    }
    std::printf("  the batch engine alone, one batch of %zu experiments with the counts: %.3f s\n",
                experiments.size(), engine);
    std::printf("load average after: %s\n", bench::LoadAverage().c_str());
    fs::remove_all(scratch);
    return 0;
}
