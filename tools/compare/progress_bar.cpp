// Drawing the bar with a carriage return and an erase-to-end-of-line, within the terminal's width.
#include "tools/compare/progress_bar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

constexpr auto QUIET_START = std::chrono::milliseconds(500);

// Writes straight to the descriptor, unbuffered, so the bar appears at once although no newline
// follows it.
void Put(const std::string& text) {
    // Best effort: a bar that cannot be drawn is no reason to stop the run.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
}

// Asked again at each redraw, so a resized window is followed; 80 stands in when the terminal
// gives no width.
int TerminalWidth() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace

ProgressBar::ProgressBar()
    : terminal(isatty(STDERR_FILENO) == 1), start(std::chrono::steady_clock::now()) {}

ProgressBar::~ProgressBar() { Finish(); }

void ProgressBar::Show(std::size_t done, std::size_t total) {
    if (!terminal || total == 0) return;
    if (!drawn && std::chrono::steady_clock::now() - start < QUIET_START) return;
    const int percent = static_cast<int>(100 * done / total);
    if (drawn && percent == lastPercent) return;
    lastPercent = percent;
    const std::string counts = "] " + std::to_string(percent) + " % (" + std::to_string(done) +
                               " of " + std::to_string(total) + ")";
    // One column goes to the opening bracket and one stays free so that the line does not wrap.
    // With 60 columns and 20 characters of counts, room is 38, and at 50 percent 19 of them are
    // filled.
    const int room = std::clamp(TerminalWidth() - 1 - static_cast<int>(counts.size()) - 1, 10, 50);
    const int filled = room * percent / 100;
    Put("\r[" + std::string(static_cast<std::size_t>(filled), '#') +
        std::string(static_cast<std::size_t>(room - filled), '-') + counts + "\033[K");
    drawn = true;
}

void ProgressBar::Finish() {
    if (drawn) Put("\r\033[K");
    // Makes a second call do nothing, as when the destructor follows an explicit Finish.
    drawn = false;
}
