// Ending a child process that tests and benchmarks started: asked with SIGTERM, then killed if it
// has not ended within a grace period, and reaped either way, so that a child that ignores the
// request (a window manager whose client went away, a server a client left in a bad state) never
// holds up the program that started it.
// Header-only, so that a benchmark can use it without the test libraries.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace testing_display {

inline void EndProcess(pid_t process, std::chrono::milliseconds grace) {
    kill(process, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (waitpid(process, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(process, SIGKILL);
            waitpid(process, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace testing_display
