// A progress bar on standard error while grelvian-compare runs: shown only when standard error is
// a terminal and the run has already taken half a second, redrawn in place, and wiped at the end.
// Leans on POSIX terminal calls and the steady clock.
#pragma once

#include <chrono>
#include <cstddef>

class ProgressBar {
public:
    ProgressBar();
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Show(std::size_t done, std::size_t total);
    // Wipes the bar, if it was drawn.
    void Finish();

private:
    bool terminal;
    bool drawn = false;
    int lastPercent = -1;
    std::chrono::steady_clock::time_point start;
};
