// The batch engine on one core as the user meets it: the whole command
//   grelvian-compare --jobs 1 --discard D --seeds 1-3000 --csv FILE
// from start to exit, against a plain reference process that runs the same 3000 experiments the
// plain, direct way (plain_experiment.h), both pinned to one core, for D = 0, 30, 50 and 99. Each
// round runs the two processes back to back; the figure is their ratio (aim: at most 0.025).
// Leans on the built tool, found beside the benchmarks' folder, and on plain_experiment.h; this
// program is its own reference process when started with --plain D.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/machine_figures.h"
#include "bench/plain_experiment.h"
#include "bench/rounds.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int SEEDS = 3000;
constexpr int ROUNDS = 5;

int RunPlain(int discard) {
    bench::PlainExperiment plain;
    float sum = 0;
    for (int seed = 1; seed <= SEEDS; ++seed) {
        sum += plain.Run(static_cast<std::uint16_t>(seed), discard, 2, 100)[59];
    }
    // What the tool prints, in spirit: a number that depends on every experiment.
    std::printf("%.6f\n", sum / SEEDS);
    return 0;
}

// Seconds from start to exit of the command; negative when it failed.
double Timed(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--plain") == 0) return RunPlain(std::atoi(argv[2]));
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const fs::path tool = self.parent_path().parent_path() / "grelvian-compare";
    std::string pattern = (fs::temp_directory_path() / "grelvian-bench-one-core-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::string csv = (fs::path(pattern) / "one.csv").string();
    const bench::PinnedToOneCore pinned;
    const int core = pinned.Core();
    std::printf("load average at start: %s; pinned to core %d\n", bench::LoadAverage().c_str(),
                core);
    std::printf(
        "grelvian-compare --jobs 1 --discard D --seeds 1-%d --csv FILE over a plain "
        "process running the same experiments,\nmedian (min-max) of %d rounds "
        "(aim: at most 0.025):\n",
        SEEDS, ROUNDS);
    int status = 0;
    for (const int discard : {0, 30, 50, 99}) {
        const std::string d = std::to_string(discard);
        std::vector<double> ratios, toolSeconds, plainSeconds;
        for (int round = 0; round < ROUNDS; ++round) {
            const double batch = Timed({tool.string(), "--jobs", "1", "--discard", d, "--seeds",
                                        "1-" + std::to_string(SEEDS), "--csv", csv});
            const double plain = Timed({self.string(), "--plain", d});
            if (batch < 0 || plain < 0) {
                std::fprintf(stderr, "a run failed (build grelvian-compare)\n");
                status = 1;
                break;
            }
            ratios.push_back(batch / plain);
            toolSeconds.push_back(batch);
            plainSeconds.push_back(plain);
        }
        if (status != 0) break;
        std::printf("  discard %2d: %s   (tool %s s, plain %s s)\n", discard,
                    bench::Describe(bench::SpreadOf(ratios), "%.4f").c_str(),
                    bench::Describe(bench::SpreadOf(toolSeconds), "%.3f").c_str(),
                    bench::Describe(bench::SpreadOf(plainSeconds), "%.2f").c_str());
    }
    std::printf("load average at end: %s\n", bench::LoadAverage().c_str());
    fs::remove_all(pattern);
    return status;
}
