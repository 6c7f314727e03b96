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
#include <queue>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/batch/batch_engine.h"
#include "engine/batch/kernels.h"

namespace batch {

namespace {

// Small enough that a stop is seen within milliseconds, large enough that the shared counter is
// touched rarely. Towards the end of a run on several threads the chunks shrink, down to one
// experiment, so that the workers finish close together rather than all but one waiting for the
// last whole chunk (two milliseconds of the slowest experiments).
constexpr std::size_t CHUNK = 32;
constexpr std::size_t TAIL_CHUNKS_PER_JOB = 4;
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

void CheckExperiments(std::span<const Experiment> experiments, std::size_t resultCount,
                      std::size_t reuseGroup) {
    if (reuseGroup == 0 && resultCount != experiments.size()) {
        throw std::invalid_argument("RunBatch needs one result per experiment");
    }
    if (reuseGroup != 0 && (resultCount == 0 || resultCount % reuseGroup != 0)) {
        throw std::invalid_argument("RunBatch reuses results in whole groups");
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
// Each counter on a cache line of its own, so that taking a chunk or counting one done does not
// take from every other worker the line its stop checks read. Reusing results, which chunks'
// finished calls have returned: the run's records are free up to the first chunk still out.
struct Shared {
    alignas(64) std::atomic<std::size_t> next{0};
    alignas(64) std::atomic<std::size_t> done{0};
    alignas(64) std::atomic<bool> stopped{false};
    std::atomic<bool> abandoned{false};
    alignas(64) std::mutex mutex;
    std::condition_variable ended;
    unsigned running = 0;
    std::condition_variable retiredMore;
    std::size_t retired = 0;  // experiments [0, retired) have had their finished call return
    // The ends of the chunks returned beyond retired, by where they start.
    std::priority_queue<std::pair<std::size_t, std::size_t>,
                        std::vector<std::pair<std::size_t, std::size_t>>, std::greater<>>
        returned;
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

// A chunk never spans more records than there are to reuse.
std::size_t ChunkFor(const BatchOptions& options, std::size_t resultCount) {
    return options.reuseGroup != 0 ? std::min(CHUNK, resultCount) : CHUNK;
}

// Runs experiments [first, end) into their results; false when the stop flag cut the run short.
bool RunChunk(const detail::Primitives& primitives, std::span<const Experiment> experiments,
              std::span<ExperimentResult> results, std::size_t first, std::size_t end,
              const BatchOptions& options, detail::Workspace& workspace,
              const std::atomic<bool>* abandoned = nullptr) {
    for (std::size_t index = first; index < end; ++index) {
        if ((abandoned && abandoned->load()) || (options.stop && options.stop->load())) {
            return false;
        }
        // The size of results, without reuse, is that of experiments.
        detail::RunWith(primitives, experiments[index], results[index % results.size()],
                        options.wantOnes, workspace);
    }
    if (options.finished) options.finished(first, end);
    return true;
}

bool RunOnCallingThread(const detail::Primitives& primitives,
                        std::span<const Experiment> experiments,
                        std::span<ExperimentResult> results, const BatchOptions& options) {
    detail::Workspace workspace;
    const std::size_t total = experiments.size();
    const std::size_t chunk = ChunkFor(options, results.size());
    auto reported = Clock::now();
    for (std::size_t first = 0; first < total; first += chunk) {
        const std::size_t end = std::min(total, first + chunk);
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
    CheckExperiments(experiments, results.size(), options.reuseGroup);
    const detail::Primitives& primitives = ChoosePrimitives(options.path);
    const std::size_t total = experiments.size();
    const std::size_t chunks = (total + CHUNK - 1) / CHUNK;
    const unsigned jobs = static_cast<unsigned>(
        std::min<std::size_t>(options.jobs != 0 ? options.jobs : AvailableCores(), chunks));
    if (jobs <= 1) return RunOnCallingThread(primitives, experiments, results, options);
    const std::size_t chunk = ChunkFor(options, results.size());

    Shared shared;
    shared.running = jobs;
    // Reusing results, a chunk waits until the groups whose records it overwrites are free, and
    // frees its own once its finished call has returned. The first chunk still out never waits
    // (the groups it needs lie wholly before its own), so the run always moves on.
    const auto mayStart = [&](std::size_t end) {
        if (options.reuseGroup == 0 || end <= results.size()) return true;
        const std::size_t group = options.reuseGroup;
        const std::size_t needed =
            std::min(total, (end - results.size() + group - 1) / group * group);
        std::unique_lock lock(shared.mutex);
        while (shared.retired < needed) {
            if (shared.abandoned.load() || (options.stop && options.stop->load())) return false;
            shared.retiredMore.wait_for(lock, std::chrono::milliseconds(10));
        }
        return true;
    };
    const auto retire = [&](std::size_t first, std::size_t end) {
        if (options.reuseGroup == 0) return;
        const std::lock_guard lock(shared.mutex);
        shared.returned.emplace(first, end);
        const std::size_t before = shared.retired;
        while (!shared.returned.empty() && shared.returned.top().first == shared.retired) {
            shared.retired = shared.returned.top().second;
            shared.returned.pop();
        }
        if (shared.retired != before) shared.retiredMore.notify_all();
    };
    const auto work = [&] {
        detail::Workspace workspace;
        for (;;) {
            std::size_t first = shared.next.load(std::memory_order_relaxed);
            std::size_t size = 0;
            do {
                size = std::clamp<std::size_t>(
                    (total - std::min(first, total)) / (jobs * TAIL_CHUNKS_PER_JOB), 1, chunk);
            } while (first < total && !shared.next.compare_exchange_weak(
                                          first, first + size, std::memory_order_relaxed));
            if (first >= total) break;
            const std::size_t end = std::min(total, first + size);
            if (!mayStart(end) || !RunChunk(primitives, experiments, results, first, end, options,
                                            workspace, &shared.abandoned)) {
                shared.stopped = true;
                break;
            }
            retire(first, end);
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
