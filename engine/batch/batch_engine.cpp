// RunBatch: checks the experiments, picks the kernel, and shares the experiments out among worker
// threads while the calling thread reports progress and watches the stop flag.
// Leans on kernels.h for the experiments themselves and on std::jthread. The work is a flat list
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

const detail::Primitives& ChoosePrimitives(Path path) {
    switch (path) {
    case Path::Portable: return detail::PortablePrimitives();
    case Path::Vector:
        if (!VectorPathAvailable()) {
            throw std::invalid_argument("this CPU has no AVX2, which the vector path needs");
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

// What the workers share: the next chunk to take, how many experiments are done, and whether all
// workers have ended.
struct Shared {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> stopped{false};
    std::mutex mutex;
    std::condition_variable ended;
    unsigned running = 0;
};

}  // namespace

bool VectorPathAvailable() { return __builtin_cpu_supports("avx2"); }

unsigned AvailableCores() {
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&cpus)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

bool RunBatch(std::span<const Experiment> experiments, std::span<ExperimentResult> results,
              const BatchOptions& options) {
    CheckExperiments(experiments, results.size());
    const detail::Primitives& primitives = ChoosePrimitives(options.path);
    const std::size_t total = experiments.size();
    const std::size_t chunks = (total + CHUNK - 1) / CHUNK;
    const unsigned jobs = static_cast<unsigned>(
        std::min<std::size_t>(options.jobs != 0 ? options.jobs : AvailableCores(), chunks));

    Shared shared;
    shared.running = jobs;
    const auto work = [&](std::stop_token token) {
        detail::Workspace workspace;
        for (;;) {
            const std::size_t first = shared.next.fetch_add(CHUNK, std::memory_order_relaxed);
            if (first >= total) break;
            const std::size_t end = std::min(total, first + CHUNK);
            for (std::size_t index = first; index < end; ++index) {
                if (token.stop_requested() || (options.stop && options.stop->load())) {
                    shared.stopped = true;
                    break;
                }
                detail::RunWith(primitives, experiments[index], results[index], options.wantOnes,
                                workspace);
            }
            if (shared.stopped) break;
            shared.done.fetch_add(end - first, std::memory_order_relaxed);
        }
        const std::lock_guard lock(shared.mutex);
        if (--shared.running == 0) shared.ended.notify_all();
    };
    {
        std::vector<std::jthread> workers;
        workers.reserve(jobs);
        for (unsigned job = 0; job < jobs; ++job) {
            workers.emplace_back(work);
        }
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
