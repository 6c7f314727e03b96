// Signals reach Python only in the main thread and only when it runs Python code or asks, so the
// waiting thread asks (PyErr_CheckSignals) between short waits for the work's end.
#include "python/released_run.h"

#include <pybind11/pybind11.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace pyrun {

namespace py = pybind11;

namespace {

// How long a Ctrl+C may wait to be seen, at most; short beside a person's patience, long beside
// the moment it takes to look.
constexpr auto SIGNAL_INTERVAL = std::chrono::milliseconds(20);

}  // namespace

void RunWithoutGil(const std::function<void(const std::atomic<bool>& stop)>& work) {
    std::atomic<bool> stop{false};
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable endedChanged;
    bool ended = false;
    std::thread worker([&] {
        try {
            work(stop);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        ended = true;
        endedChanged.notify_all();
    });
    for (;;) {
        {
            const py::gil_scoped_release released;
            std::unique_lock lock(mutex);
            if (endedChanged.wait_for(lock, SIGNAL_INTERVAL, [&] { return ended; })) break;
        }
        if (PyErr_CheckSignals() != 0) {
            stop = true;
            {
                const py::gil_scoped_release released;
                worker.join();
            }
            throw py::error_already_set();
        }
    }
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace pyrun
