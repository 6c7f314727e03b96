// Long work without the GIL, stoppable with Ctrl+C. The work runs on a thread of its own (which
// may start more) while the calling thread lets go of the GIL and every few milliseconds takes it
// back just long enough to run Python's signal handlers: a KeyboardInterrupt, or any exception a
// handler raises, sets the work's stop flag, waits for the work to end and is raised.
// Leans on pybind11 and std::thread. Knows nothing of what the work is.
#pragma once

#include <atomic>
#include <functional>

namespace pyrun {

// Runs work(stop) to its end and rethrows what it threw; the work should end soon once stop is
// set. Call with the GIL held; the work must not touch Python.
void RunWithoutGil(const std::function<void(const std::atomic<bool>& stop)>& work);

}  // namespace pyrun
