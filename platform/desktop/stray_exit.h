// While the host runs the program, an exit() from anywhere else (a library giving up) ends the
// process at once instead of running the exit-time destruction, which could call back into X or
// SDL from inside that library's failure and wait there for ever: the socket is removed (see
// abrupt_exit.h), the kernel drops the instance lock, and one line is said. The host ends the
// display and the windows itself, in order, before it returns; nothing of them is left to exit().
#pragma once

namespace platform {

class StrayExitGuard {
public:
    StrayExitGuard();
    // The host has ended everything in order: exit() runs as usual again.
    ~StrayExitGuard();
    StrayExitGuard(const StrayExitGuard&) = delete;
    StrayExitGuard& operator=(const StrayExitGuard&) = delete;
};

}  // namespace platform
