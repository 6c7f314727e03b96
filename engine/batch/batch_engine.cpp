// RunBatch: checks the experiments, picks the kernel, and shares the experiments out among worker
// threads while the calling thread reports progress and watches the stop flag; a batch of one job
// runs on the calling thread itself, which is all a WebAssembly build without threads has.
// Leans on kernels.h for the experiments themselves and on std::thread. The work is a flat list
// of equal, independent pieces, so an atomic counter handing out small chunks balances it as well
// as a task scheduler would, without a library to install.
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/batch/batch_engine.h"
#include "engine/batch/kernels.h"

namespace batch {

namespace {

// Small enough that the last chunks finish close together and a stop is seen within
// milliseconds, large enough that the shared counter is touched rarely.
constexpr std::size_t CHUNK = 32;
constexpr auto PROGRESS_INTERVAL = std::chrono::milliseconds(250);

using Clock = std::chrono::steady_clock;

const detail::Primitives& ChoosePrimitives(Path path) {
    switch (path) {
    case Path::Portable: return detail::PortablePrimitives();
    case Path::Vector:
        if (!VectorPathAvailable()) {
            throw std::invalid_argument(
                "this processor lacks the vector unit the vector path needs (AVX2 on x86-64, "
                "128-bit SIMD in WebAssembly)");
        }
        return detail::VectorPrimitives();
    case Path::Automatic: break;
    }
    return VectorPathAvailable() ? detail::VectorPrimitives() : detail::PortablePrimitives();
}

void CheckExperiments(std::span<const Experiment> experiments, std::size_t resultCount) {
    if (resultCount != experiments.size()) {
        throw std::invalid_argument("RunBatch needs one result per experiment");
    }
    for (const auto& experiment : experiments) {
        if (experiment.discard < 0 || experiment.discard > 99) {
            throw std::invalid_argument("discard " + std::to_string(experiment.discard) +
                                        " lies outside 0 to 99");
        }
    }
}

// What the workers share: the next chunk to take, how many experiments are done, whether all
// workers have ended, and whether the caller has given the run up (an exception on its side).
struct Shared {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> stopped{false};
    std::atomic<bool> abandoned{false};
    std::mutex mutex;
    std::condition_variable ended;
    unsigned running = 0;
};

// The worker threads of a run, told to give up and joined however the run ends. (std::jthread would
// do it, but the WebAssembly build's standard library lacks it.)
class Workers {
public:
    explicit Workers(Shared& shared) : shared(shared) {}
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    ~Workers() {
        shared.abandoned = true;
        for (std::thread& thread : threads) thread.join();
    }
    template <typename Work>
    void Start(unsigned count, const Work& work) {
        threads.reserve(count);
        for (unsigned job = 0; job < count; ++job) threads.emplace_back(work);
    }

private:
    Shared& shared;
    std::vector<std::thread> threads;
};

// Runs experiments [first, end) into their results; false when the stop flag cut the run short.
bool RunChunk(const detail::Primitives& primitives, std::span<const Experiment> experiments,
              std::span<ExperimentResult> results, std::size_t first, std::size_t end,
              const BatchOptions& options, detail::Workspace& workspace,
              const std::atomic<bool>* abandoned = nullptr) {
    for (std::size_t index = first; index < end; ++index) {
        if ((abandoned && abandoned->load()) || (options.stop && options.stop->load())) {
            return false;
        }
        detail::RunWith(primitives, experiments[index], results[index], options.wantOnes,
                        workspace);
    }
    if (options.finished) options.finished(first, end);
    return true;
}

bool RunOnCallingThread(const detail::Primitives& primitives,
                        std::span<const Experiment> experiments,
                        std::span<ExperimentResult> results, const BatchOptions& options) {
    detail::Workspace workspace;
    const std::size_t total = experiments.size();
    auto reported = Clock::now();
    for (std::size_t first = 0; first < total; first += CHUNK) {
        const std::size_t end = std::min(total, first + CHUNK);
        if (!RunChunk(primitives, experiments, results, first, end, options, workspace)) {
            return false;
        }
        if (options.progress && end < total && Clock::now() - reported >= PROGRESS_INTERVAL) {
            options.progress(end, total);
            reported = Clock::now();
        }
    }
    if (options.progress) options.progress(total, total);
    return true;
}

}  // namespace

// VectorPrimitives comes from the file of the instruction set that the build targets; a build for
// any other processor has none and never asks for it.
#if defined(__x86_64__) || defined(__i386__)
bool VectorPathAvailable() { return __builtin_cpu_supports("avx2"); }
#elif defined(__wasm_simd128__)
bool VectorPathAvailable() { return true; }
#else
bool VectorPathAvailable() { return false; }
const detail::Primitives& detail::VectorPrimitives() { return detail::PortablePrimitives(); }
#endif

unsigned AvailableCores() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;
#else
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&cpus)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

bool RunBatch(std::span<const Experiment> experiments, std::span<ExperimentResult> results,
              const BatchOptions& options) {
    CheckExperiments(experiments, results.size());
    const detail::Primitives& primitives = ChoosePrimitives(options.path);
    const std::size_t total = experiments.size();
    const std::size_t chunks = (total + CHUNK - 1) / CHUNK;
    const unsigned jobs = static_cast<unsigned>(
        std::min<std::size_t>(options.jobs != 0 ? options.jobs : AvailableCores(), chunks));
    if (jobs <= 1) return RunOnCallingThread(primitives, experiments, results, options);

    Shared shared;
    shared.running = jobs;
    const auto work = [&] {
        detail::Workspace workspace;
        for (;;) {
            const std::size_t first = shared.next.fetch_add(CHUNK, std::memory_order_relaxed);
            if (first >= total) break;
            const std::size_t end = std::min(total, first + CHUNK);
            if (!RunChunk(primitives, experiments, results, first, end, options, workspace,
                          &shared.abandoned)) {
                shared.stopped = true;
                break;
            }
            shared.done.fetch_add(end - first, std::memory_order_relaxed);
        }
        const std::lock_guard lock(shared.mutex);
        if (--shared.running == 0) shared.ended.notify_all();
    };
    {
        Workers workers(shared);
        workers.Start(jobs, work);
        std::unique_lock lock(shared.mutex);
        while (
            !shared.ended.wait_for(lock, PROGRESS_INTERVAL, [&] { return shared.running == 0; })) {
            if (options.progress) {
                lock.unlock();
                options.progress(shared.done.load(), total);
                lock.lock();
            }
        }
    }
    if (shared.stopped || shared.done.load() != total) {
        return false;
    }
    if (options.progress) {
        options.progress(total, total);
    }
    return true;
}

}  // namespace batch
