// An exit() while the host runs; see stray_exit.h.
#include "platform/desktop/stray_exit.h"

#include <atomic>
#include <cstdlib>

#include "platform/kernel/abrupt_exit.h"

namespace platform {
namespace {

// Whether a StrayExitGuard lives: the handler exit() calls reads it, and exit() gives the handler
// nothing else to read.
std::atomic<bool> guarding{false};

void OnExit() {
    if (guarding) ExitAbruptly(1, "exit() was called while the program ran; ended at once");
}

}  // namespace

StrayExitGuard::StrayExitGuard() {
    // Registered once and late, after every static object of the process is made, so that it
    // runs before any of them is destroyed.
    static const bool registered = std::atexit(OnExit) == 0;
    static_cast<void>(registered);
    guarding = true;
}

StrayExitGuard::~StrayExitGuard() { guarding = false; }

}  // namespace platform
