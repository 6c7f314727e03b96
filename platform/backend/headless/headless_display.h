// A display with no screen: it keeps what each window presented, a virtual clock, a clipboard
// string, and plays an input script while the program waits for input.
//
// Leans on the display interface only; the window system reaches it through CurrentDisplay().
// It never reads the real clock and never sleeps. When the program waits and the script has
// nothing left, the display says so (RanOut) and ends the program's message loop with WM_QUIT
// (exit code -1), so that a test whose script is too short fails instead of hanging. A program
// that keeps asking for input while nothing moves (the clock stands, no step is played, no event
// or posted work arrives: a timer that is never found due, a loop that ignores WM_QUIT) would
// spin for ever on the virtual clock; after STALLED_WAITS such waits in a row the display names
// what was waited for on stderr and aborts, which fails the test or the tool at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/input_script.h"
#include "platform/backend/headless/virtual_clock.h"
#include "platform/window/display.h"

namespace platform::headless {

constexpr std::uint32_t DEFAULT_START_TIME = 1000;
constexpr int RAN_OUT_EXIT_CODE = -1;
// Far more waits in a row than a program makes at one moment without moving (each such look
// follows a message handled at that moment: a paint or a due timer), and still a fraction of a
// second of spinning.
constexpr int STALLED_WAITS = 100000;

struct ScreenWindow {
    std::string title;
    Rect screenRect;
    WindowShow show = WindowShow::Hidden;
    Surface presented;  // what reached the "screen" so far
};

struct PresentRecord {
    DisplayWindowId window = 0;
    Rect changed;
};

class HeadlessDisplay final : public Display {
public:
    explicit HeadlessDisplay(int screenWidth = 1024, int screenHeight = 768);

    Clock& GetClock() override { return clock; }
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }

    DisplayWindowId AddWindow(const std::string& title, const Rect& screenRect) override;
    void RemoveWindow(DisplayWindowId window) override;
    void SetTitle(DisplayWindowId window, const std::string& title) override;
    void Show(DisplayWindowId window, WindowShow show) override;
    void Raise(DisplayWindowId window) override;
    void Present(DisplayWindowId window, const Surface& surface, const Rect& changed) override;

    std::optional<InputEvent> WaitInput(std::optional<std::uint32_t> deadline) override;
    void Wake() override { woken = true; }

    std::string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }

    // What only a test driver needs.
    VirtualClock& Time() { return clock; }
    void SetScreenSize(int width, int height);
    InputScript& Script() { return script; }
    // Steps, events or a stretch of time still to play.
    bool HasPendingWork() const;
    bool RanOut() const { return ranOut; }
    // Whether another thread has asked the program to wake (with work posted to the main thread,
    // say) since its last wait.
    bool WakeRequested() const { return woken; }
    int PresentCount() const { return static_cast<int>(presents.size()); }
    // How many times a window was brought to the top.
    int RaiseCount() const { return raises; }
    const std::vector<PresentRecord>& Presents() const { return presents; }
    const ScreenWindow* FindScreenWindow(DisplayWindowId window) const;
    // Front to back.
    const std::vector<DisplayWindowId>& WindowOrder() const { return order; }

private:
    std::optional<InputEvent> TakePendingEvent();
    std::optional<InputEvent> LetTimePassUntil(std::optional<std::uint32_t> deadline);
    // Counts a wait that moved nothing, and ends the process once they are STALLED_WAITS in a row.
    void NothingMoved(std::optional<std::uint32_t> deadline);
    [[noreturn]] void Stall(std::optional<std::uint32_t> deadline) const;

    VirtualClock clock{DEFAULT_START_TIME};
    int screenWidth;
    int screenHeight;
    std::map<DisplayWindowId, ScreenWindow> windows;
    std::vector<DisplayWindowId> order;
    DisplayWindowId lastWindowId = 0;
    std::vector<PresentRecord> presents;
    int raises = 0;
    std::string clipboard;
    InputScript script;
    std::deque<InputEvent> pendingEvents;
    std::optional<std::uint32_t> timePassesUntil;
    bool ranOut = false;
    int stillWaits = 0;  // waits in a row that moved nothing
    std::uint32_t lastWaitTime = DEFAULT_START_TIME;
    std::atomic<bool> woken = false;
};

}  // namespace platform::headless
