// The headless test driver. It finds windows through the classic services and window_system.h
// and makes the same input events a real display backend would; it draws nothing itself.
#include "platform/backend/headless/headless_session.h"

#include <cctype>
#include <memory>
#include <string>

#include "platform/controls/registration.h"
#include "platform/window/display.h"
#include "platform/window/window_system.h"

namespace platform::headless {
namespace {

// The codes name keys, not characters, so '-' and '_' share one code and differ only in the shift
// that VirtualKeyFor reports.
constexpr WPARAM VK_OEM_PLUS_KEY = 0xBB;
constexpr WPARAM VK_OEM_COMMA_KEY = 0xBC;
constexpr WPARAM VK_OEM_MINUS_KEY = 0xBD;
constexpr WPARAM VK_OEM_PERIOD_KEY = 0xBE;

InputEvent MouseEvent(InputKind kind, DisplayWindowId window, int x, int y) {
    InputEvent event;
    event.kind = kind;
    event.window = window;
    event.x = x;
    event.y = y;
    event.button = MouseButton::Left;
    return event;
}

// The move goes first, as with a real mouse, so the press lands where the pointer already is.
std::vector<InputEvent> ClickEvents(DisplayWindowId window, int x, int y) {
    return {MouseEvent(InputKind::MouseMove, window, x, y),
            MouseEvent(InputKind::MouseDown, window, x, y),
            MouseEvent(InputKind::MouseUp, window, x, y)};
}

// Input events are addressed to a display window, while the focus may be on a child control, so
// this climbs the parents to the first window that has one. Null when given null or when no
// ancestor has one.
HWND TopLevelOfWindow(HWND hwnd) {
    for (HWND current = hwnd; current;) {
        if (DisplayWindowOf(current)) return current;
        current = GetParent(current);
    }
    return HWND{};
}

}  // namespace

// A letter gives its upper-case code in either case: 'a' and 'A' are both 0x41, and only 'A' needs
// shift. A character with no entry here gives 0 without shift. The shift pointer may be null.
WPARAM VirtualKeyFor(char character, bool* shift) {
    // The character functions are undefined for negative values, which a plain char above 127 can
    // have.
    const unsigned char code = static_cast<unsigned char>(character);
    bool needsShift = false;
    WPARAM key = 0;
    if (std::isalpha(code)) {
        key = static_cast<WPARAM>(std::toupper(code));
        needsShift = std::isupper(code) != 0;
    } else if (std::isdigit(code)) {
        key = code;
    } else {
        switch (character) {
        case ' ': key = VK_SPACE; break;
        case '\r':
        case '\n': key = VK_RETURN; break;
        case '\t': key = VK_TAB; break;
        case '\b': key = VK_BACK; break;
        case '-': key = VK_OEM_MINUS_KEY; break;
        case '_':
            key = VK_OEM_MINUS_KEY;
            needsShift = true;
            break;
        case '=': key = VK_OEM_PLUS_KEY; break;
        case '+':
            key = VK_OEM_PLUS_KEY;
            needsShift = true;
            break;
        case ',': key = VK_OEM_COMMA_KEY; break;
        case '.': key = VK_OEM_PERIOD_KEY; break;
        default: break;
        }
    }
    if (shift) *shift = needsShift;
    return key;
}

// The raw pointer is taken before ownership moves into InstallDisplay; it is only borrowed and
// serves until the destructor uninstalls the display.
Session::Session(int screenWidth, int screenHeight) {
    ResetWindowSystem();
    auto installed = std::make_unique<HeadlessDisplay>(screenWidth, screenHeight);
    display = installed.get();
    InstallDisplay(std::move(installed));
    InstallControls();
}

Session::~Session() {
    ResetWindowSystem();
    InstallDisplay(nullptr);
}

void Session::SetTime(std::uint32_t milliseconds) { display->Time().Set(milliseconds); }

std::uint32_t Session::Now() const { return display->Time().Now(); }

// Dropping the remaining steps keeps them from running on a state the test did not expect. Events
// already queued in the display and a running Advance are not cleared.
void Session::Fail(std::string reason) {
    failures.push_back(std::move(reason));
    display->Script().Clear();
}

void Session::Then(std::function<void()> step) { display->Script().Add(RunCode{std::move(step)}); }

void Session::ClickControl(int id) {
    // The control is looked up when the step is played, not when it is queued, so an earlier step
    // may be what creates it. The first top-level window that has the identifier gets the click.
    display->Script().Add(SendInput{[this, id]() -> std::vector<InputEvent> {
        for (HWND top : TopLevelWindows()) {
            const HWND control = GetDlgItem(top, id);
            if (!control) continue;
            RECT topRect{};
            RECT controlRect{};
            GetWindowRect(top, &topRect);
            GetWindowRect(control, &controlRect);
            // Both rectangles are in screen coordinates, while events count from the window's
            // corner: a control from 110 to 190 in a window whose left edge is at 100 is clicked
            // at x = 150 - 100 = 50.
            const int x = (controlRect.left + controlRect.right) / 2 - topRect.left;
            const int y = (controlRect.top + controlRect.bottom) / 2 - topRect.top;
            return ClickEvents(DisplayWindowOf(top), x, y);
        }
        Fail("ClickControl: no window has a control with identifier " + std::to_string(id));
        return {};
    }});
}

void Session::ClickAt(HWND topLevel, int x, int y) {
    display->Script().Add(SendInput{[this, topLevel, x, y]() -> std::vector<InputEvent> {
        const DisplayWindowId window = DisplayWindowOf(topLevel);
        if (!window) {
            Fail("ClickAt: the handle is not a top-level window");
            return {};
        }
        return ClickEvents(window, x, y);
    }});
}

void Session::Press(WPARAM virtualKey, char character, bool shift, bool control) {
    display->Script().Add(SendInput{[virtualKey, character, shift, control]() {
        // As a keyboard gives it: the modifiers go down before the key and up after it.
        const DisplayWindowId window = DisplayWindowOf(TopLevelOfWindow(GetFocus()));
        std::vector<InputEvent> events;
        const auto add = [&](InputKind kind, WPARAM key, char typed, bool shiftHeld,
                             bool controlHeld) {
            // The shift and control flags give the state after the event, so the key-down of a
            // modifier already carries it and its key-up no longer does.
            InputEvent event;
            event.kind = kind;
            event.window = window;
            event.virtualKey = key;
            event.character = typed;
            event.shift = shiftHeld;
            event.control = controlHeld;
            events.push_back(event);
        };
        if (control) add(InputKind::KeyDown, VK_CONTROL, 0, false, true);
        if (shift) add(InputKind::KeyDown, VK_SHIFT, 0, true, control);
        // Only the key-down carries the typed character; the key-up and the modifiers carry 0.
        add(InputKind::KeyDown, virtualKey, character, shift, control);
        add(InputKind::KeyUp, virtualKey, 0, shift, control);
        if (shift) add(InputKind::KeyUp, VK_SHIFT, 0, false, control);
        if (control) add(InputKind::KeyUp, VK_CONTROL, 0, false, false);
        return events;
    }});
}

// Each character becomes a step of its own, so the focus is looked up again for each one and
// typing follows it when a key moves it.
void Session::Type(std::string_view text) {
    for (char character : text) {
        bool shift = false;
        const WPARAM key = VirtualKeyFor(character, &shift);
        Press(key, character, shift);
    }
}

void Session::RequestClose(HWND topLevel) {
    display->Script().Add(SendInput{[this, topLevel]() -> std::vector<InputEvent> {
        const DisplayWindowId window = DisplayWindowOf(topLevel);
        if (!window) {
            Fail("RequestClose: the handle is not a top-level window");
            return {};
        }
        InputEvent quit;
        quit.kind = InputKind::Quit;
        quit.window = window;
        return {quit};
    }});
}

void Session::Send(std::function<std::vector<InputEvent>()> makeEvents) {
    display->Script().Add(SendInput{std::move(makeEvents)});
}

// The clock halts at each timer deadline on the way: from 1000, an Advance of 500 with a timer due
// at 1200 first stops at 1200, and a later wait goes on to 1500.
void Session::Advance(std::uint32_t milliseconds) {
    display->Script().Add(LetTimePass{milliseconds});
}

// Empties the message queue before each wait, so a step sees the full effect of the one before it.
void Session::RunPending() {
    for (;;) {
        MSG msg{};
        for (;;) {
            const InnerMessage taken = TakeInnerMessage(msg, false);
            // A WM_QUIT stays for the program's own loop to see.
            if (taken == InnerMessage::Ending) return;
            if (taken == InnerMessage::None) break;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // Asked before waiting, because a wait on an empty script would mark the display as run
        // out and post WM_QUIT.
        if (!display->HasPendingWork()) return;
        WaitInputOnce();
    }
}

const Surface* Session::SurfaceOf(HWND topLevel) const { return WindowSurface(topLevel); }

// A copy of the window's own surface, which may be ahead of what Presented returns; a 1 by 1
// surface stands for a window without one.
Surface Session::Snapshot(HWND topLevel) const {
    const Surface* surface = WindowSurface(topLevel);
    return surface ? *surface : Surface(1, 1);
}

Surface Session::Presented(HWND topLevel) const {
    const ScreenWindow* window = display->FindScreenWindow(DisplayWindowOf(topLevel));
    return window ? window->presented : Surface(1, 1);
}

HWND Session::TopLevel(std::string_view title) const {
    // The view need not end in a null character, which FindWindow requires, hence the copy.
    const std::string name(title);
    return FindWindow(nullptr, name.c_str());
}

int Session::PresentCount() const { return display->PresentCount(); }

bool Session::RanOut() const { return display->RanOut(); }

}  // namespace platform::headless
