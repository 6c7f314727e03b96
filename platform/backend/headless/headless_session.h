// The headless test driver: a test describes what a person does (click a control, type, wait)
// and looks at the windows, while the program runs its own message loop.
//
// A Session installs a headless display with a virtual clock and the built-in controls, and starts
// from a reset window system; its destruction resets the window system again and uninstalls the
// display. Steps are queued up front and played one at a time whenever the program waits for input
// inside GetMessage (see HeadlessDisplay). When the program waits after the last step, RanOut()
// becomes true and GetMessage returns 0 (WM_QUIT with exit code -1), so a script that is too short
// ends the program instead of hanging the test.
//
// A step that cannot be carried out (no window has the control to click) is recorded in
// Failures(), and the steps after it are dropped: the program then runs out at its next wait.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "classic/user.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/raster/surface.h"

namespace platform {
class InstanceGuard;
}

namespace platform::headless {

class Session {
public:
    explicit Session(int screenWidth = 1024, int screenHeight = 768);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The virtual clock, DEFAULT_START_TIME (1000 ms) at the start.
    void SetTime(std::uint32_t milliseconds);
    std::uint32_t Now() const;

    // ---- Steps, played in order while the program waits for input ----
    void Then(std::function<void()> step);
    // Moves the mouse to the centre of the child with this identifier of the front-most top-level
    // window that has one, and presses and releases the left button there.
    void ClickControl(int id);
    // Client pixels of the top-level window.
    void ClickAt(HWND topLevel, int x, int y);
    // A key down and up, delivered to the focus window; Shift and Control, when held, go down
    // before the key and up after it, as their own key messages.
    void Press(WPARAM virtualKey, char character = 0, bool shift = false, bool control = false);
    // One Press per character, with the virtual key a keyboard would give for it.
    void Type(std::string_view text);
    // The desktop asks the top-level window to close (the window's close box).
    void RequestClose(HWND topLevel);
    // Events as a backend would deliver them, made when the step is reached.
    void Send(std::function<std::vector<InputEvent>()> makeEvents);
    // Lets the program run for this much virtual time: the clock jumps from one due timer to the
    // next, the messages in between are processed, and it ends at now + milliseconds.
    void Advance(std::uint32_t milliseconds);

    // Runs the queued steps with a message loop of its own (for tests that call the services
    // directly rather than running a program), processing the messages they cause, and returns
    // when no step is left and nothing is to do at once. It does not run out.
    void RunPending();

    // The driver as a host: runs the program's WinMain through RunWinMain on this session's
    // display, as the only instance unless a guard says otherwise, and returns its result. The
    // steps queued so far play while it waits for input.
    int RunWinMain(std::string_view commandLine = {}, InstanceGuard* guard = nullptr);

    // ---- Inspection, inside steps or afterwards ----
    const Surface* SurfaceOf(HWND topLevel) const;
    // A copy of the top-level window's pixels; an empty 1 x 1 surface for a bad handle.
    Surface Snapshot(HWND topLevel) const;
    // What of the window reached the "screen" through Present.
    Surface Presented(HWND topLevel) const;
    // The top-level window with this title; 0 when none.
    HWND TopLevel(std::string_view title) const;
    int PresentCount() const;
    bool RanOut() const;
    const std::vector<std::string>& Failures() const { return failures; }
    void ClearFailures() { failures.clear(); }
    HeadlessDisplay& Display() { return *display; }

private:
    void Fail(std::string reason);

    HeadlessDisplay* display;  // owned by the window system once installed
    std::vector<std::string> failures;
};

// The virtual key a keyboard gives for a character (letters and digits: their upper-case code),
// and whether Shift is needed for it; 0 for a character no key of a US keyboard types.
WPARAM VirtualKeyFor(char character, bool* shift);

}  // namespace platform::headless
