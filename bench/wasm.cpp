// The WebAssembly builds against the desktop on one core: the batch engine's module (its vector
// path) against the native batch engine (AVX2 where the CPU has it), and the program's engine built
// as the page builds it against the native one, per experiment (seeds 1 on, discard 30, the
// program's percentages). Node runs the modules in a child pinned to the same core; each round
// times the native side and then the same work in Node, and the ratio of the two is the figure
// (aim: the batch engine at most 1.5 times native).
// Leans on the modules that cmake/WebAssemblyModules.cmake builds, Node, bench/wasm/
// time_modules.mjs, and both engines. Says so and exits 0 when the modules or Node are missing.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/machine_figures.h"
#include "bench/rounds.h"
#include "engine/batch/batch_engine.h"
#include "engine/generation.h"
#include "engine/random.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int BATCH_COUNT = 3000;
constexpr int ENGINE_COUNT = 300;
constexpr int ROUNDS = 9;

// Node with time_modules.mjs, spoken to a line at a time.
class NodeSide {
public:
    bool Start(const std::string& node, const std::string& script, const std::string& modules) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        const char* argv[] = {node.c_str(), script.c_str(), modules.c_str(), nullptr};
        const int spawned = posix_spawn(&child, node.c_str(), &actions, nullptr,
                                        const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        requests = fdopen(toChild[1], "w");
        answers = fdopen(fromChild[0], "r");
        return spawned == 0 && requests && answers;
    }

    // The seconds Node took for count experiments of the kind named; negative when it failed.
    double Time(const char* what, int count) {
        std::fprintf(requests, "%s %d\n", what, count);
        std::fflush(requests);
        double seconds = -1;
        if (std::fscanf(answers, "%lf", &seconds) != 1) return -1;
        return seconds;
    }

    ~NodeSide() {
        if (requests) std::fclose(requests);
        if (answers) std::fclose(answers);
        if (child > 0) waitpid(child, nullptr, 0);
    }

private:
    pid_t child = 0;
    std::FILE* requests = nullptr;
    std::FILE* answers = nullptr;
};

template <typename Work>
double Seconds(Work work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    const std::string modules = GRELVIAN_WASM_MODULES;
    const std::string node = GRELVIAN_NODE;
    if (modules.empty() || node.empty() || !fs::exists(fs::path(modules) / "grelvian-batch.wasm")) {
        std::printf("skipped: the WebAssembly modules need Emscripten and Node, not found\n");
        return 0;
    }
    const bench::PinnedToOneCore pinned;
    const int core = pinned.Core();
    std::printf("load average at start: %s; pinned to core %d\n", bench::LoadAverage().c_str(),
                core);
    NodeSide wasm;
    if (!wasm.Start(node, GRELVIAN_SOURCE_DIR "/bench/wasm/time_modules.mjs", modules)) {
        std::fprintf(stderr, "cannot start %s\n", node.c_str());
        return 1;
    }

    std::vector<batch::Experiment> experiments;
    for (int seed = 1; seed <= BATCH_COUNT; ++seed) {
        experiments.push_back({static_cast<std::uint16_t>(seed), 30, 2, 100});
    }
    std::vector<batch::ExperimentResult> results(experiments.size());
    batch::BatchOptions options;
    options.jobs = 1;
    const auto nativeBatch = [&] { batch::RunBatch(experiments, results, options); };
    std::array<float, GENERATION_COUNT> series{};
    const auto nativeEngine = [&] {
        for (int seed = 1; seed <= ENGINE_COUNT; ++seed) {
            SeedRandom(static_cast<std::uint16_t>(seed));
            RunExperiment(series, 30, 2, 100);
            asm volatile("" : : "r"(series.data()) : "memory");
        }
    };

    // Node compiles a module's code in tiers as it runs: the first rounds are left out.
    for (int warm = 0; warm < 3; ++warm) {
        nativeBatch();
        nativeEngine();
        if (wasm.Time("batch", BATCH_COUNT) < 0 || wasm.Time("engine", ENGINE_COUNT) < 0) {
            std::fprintf(stderr, "the WebAssembly side failed\n");
            return 1;
        }
    }
    std::vector<double> batchRatios, engineRatios, batchNative, batchWasm, engineNative, engineWasm;
    for (int round = 0; round < ROUNDS; ++round) {
        batchNative.push_back(Seconds(nativeBatch) / BATCH_COUNT * 1e6);
        batchWasm.push_back(wasm.Time("batch", BATCH_COUNT) / BATCH_COUNT * 1e6);
        batchRatios.push_back(batchWasm.back() / batchNative.back());
        engineNative.push_back(Seconds(nativeEngine) / ENGINE_COUNT * 1e6);
        engineWasm.push_back(wasm.Time("engine", ENGINE_COUNT) / ENGINE_COUNT * 1e6);
        engineRatios.push_back(engineWasm.back() / engineNative.back());
    }
    std::printf("\nper experiment on one core, median (min-max) of %d rounds:\n", ROUNDS);
    std::printf("  batch engine:   native %s us, wasm %s us, wasm/native %s (aim: at most 1.5)\n",
                bench::Describe(bench::SpreadOf(batchNative), "%.2f").c_str(),
                bench::Describe(bench::SpreadOf(batchWasm), "%.2f").c_str(),
                bench::Describe(bench::SpreadOf(batchRatios), "%.2f").c_str());
    std::printf("  program engine: native %s us, wasm %s us, wasm/native %s\n",
                bench::Describe(bench::SpreadOf(engineNative), "%.1f").c_str(),
                bench::Describe(bench::SpreadOf(engineWasm), "%.1f").c_str(),
                bench::Describe(bench::SpreadOf(engineRatios), "%.2f").c_str());
    std::printf("load average at end: %s\n", bench::LoadAverage().c_str());
    return 0;
}
