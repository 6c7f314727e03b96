// Turning session actions into the events a real display backend would deliver; see
// session_play.h.
#include "fuzz/session/session_play.h"

#include <chrono>
#include <thread>

#include "chart/chart_area.h"
#include "classic/user.h"
#include "platform/controls/message_box_window.h"
#include "platform/desktop/run_program.h"
#include "platform/window/window_system.h"
#include "shell/texts.h"

namespace session_fuzz {

using platform::InputEvent;
using platform::InputKind;
using platform::MouseButton;

namespace {

// Height in pixels of the strip at the top of the box that Aim::BoxCaption covers, whether the box
// is real or only assumed.
constexpr int CAPTION_STRIP = 18;
// Highest column and row of a spot: 0 falls on the near edge of the aimed rectangle, 15 on the far
// edge, margin included.
constexpr int GRID_LAST = 15;
// How many pixels a spot may lie outside the rectangle on each side, so that near misses are
// played as well as hits.
constexpr int SPOT_MARGIN = 2;
// A raise request travels through another thread; it is waited for so that a replay plays the
// same way every time.
constexpr auto RAISE_PATIENCE = std::chrono::seconds(5);

RECT ScreenRect(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

// Halves the sum of both edges minus the size: a width of 80 around 0 to 200 gives 60 to 140. A
// size larger than the surroundings starts before their left or top edge.
RECT Centred(const RECT& around, int width, int height) {
    const int left = (around.left + around.right - width) / 2;
    const int top = (around.top + around.bottom - height) / 2;
    return RECT{static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(left + width),
                static_cast<SHORT>(top + height)};
}

// The aim's rectangle in screen pixels. The box's parts, while no box is up, stand where a box
// would: centred over the main window.
RECT AimRect(Aim aim) {
    const HWND main = MainWindow();
    const RECT screen{0, 0, static_cast<SHORT>(GetSystemMetrics(SM_CXSCREEN)),
                      static_cast<SHORT>(GetSystemMetrics(SM_CYSCREEN))};
    // The other aims are measured from the main window, so without one every aim falls back to the
    // whole screen.
    if (!main || aim == Aim::Screen) return screen;
    const RECT mainRect = ScreenRect(main);
    const HWND box = RangeErrorBox();
    switch (aim) {
    case Aim::EditBox: return ScreenRect(GetDlgItem(main, IDC_PERCENTAGE));
    case Aim::Plot: return ScreenRect(GetDlgItem(main, IDC_PLOT));
    case Aim::Close: return ScreenRect(GetDlgItem(main, IDC_CLOSE));
    case Aim::Chart: return ScreenRect(GetDlgItem(main, IDC_CHART));
    case Aim::BoxOk:
        return box ? ScreenRect(platform::MessageBoxButton(box)) : Centred(mainRect, 80, 25);
    case Aim::BoxCaption: {
        RECT strip = box ? ScreenRect(box) : Centred(mainRect, 200, CAPTION_STRIP);
        // Cuts a real box down to its top 18 rows; the assumed strip already has that height and
        // stays as it is.
        strip.bottom = static_cast<SHORT>(strip.top + CAPTION_STRIP);
        return strip;
    }
    default: return mainRect;
    }
}

// Spreads the grid evenly from SPOT_MARGIN pixels before the rectangle to as many beyond it. For
// left 100 and right 180 the width is 83: column 0 gives 98, column 7 gives 98 + 581 / 15 = 136,
// column 15 gives 181, the second pixel past the last one inside, 179.
POINT SpotPoint(const Spot& spot) {
    const RECT rect = AimRect(spot.aim);
    const int width = rect.right - rect.left + 2 * SPOT_MARGIN - 1;
    const int height = rect.bottom - rect.top + 2 * SPOT_MARGIN - 1;
    return POINT{static_cast<SHORT>(rect.left - SPOT_MARGIN + spot.column * width / GRID_LAST),
                 static_cast<SHORT>(rect.top - SPOT_MARGIN + spot.row * height / GRID_LAST)};
}

// The right and bottom edges are outside, so windows that merely touch never both claim a point:
// 10 to 20 holds 10 and 19 but not 20.
bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

// The front-most shown top-level window under a screen point.
HWND TopLevelAt(POINT point) {
    // The first match wins, so the order of TopLevelWindows settles which of two overlapping
    // windows is hit.
    for (HWND window : platform::TopLevelWindows()) {
        if (IsWindowVisible(window) && Contains(ScreenRect(window), point)) return window;
    }
    return HWND{};
}

// Climbs from a control through its parents to the first window that has a display window, since
// events are addressed to display windows. A null handle, as when nothing has the focus, gives
// null.
HWND TopLevelOf(HWND hwnd) {
    for (HWND current = hwnd; current; current = GetParent(current)) {
        if (platform::DisplayWindowOf(current)) return current;
    }
    return HWND{};
}

HWND TopLevelWithDisplayWindow(platform::DisplayWindowId id) {
    for (HWND window : platform::TopLevelWindows()) {
        if (platform::DisplayWindowOf(window) == id) return window;
    }
    return HWND{};
}

// Keys go to the window that holds the focus, else to the front window, as a desktop gives them
// to the active window.
platform::DisplayWindowId KeyboardWindow() {
    if (const HWND focused = TopLevelOf(GetFocus())) return platform::DisplayWindowOf(focused);
    const std::vector<HWND> windows = platform::TopLevelWindows();
    // With no top-level window left the id is 0, and the key event is still made.
    return windows.empty() ? 0 : platform::DisplayWindowOf(windows.front());
}

InputEvent CloseEvent(HWND window) {
    InputEvent quit;
    quit.kind = InputKind::Quit;
    quit.window = platform::DisplayWindowOf(window);
    return quit;
}

}  // namespace

// Looked up afresh on each call, never kept, so callers must expect null once the window is gone
// or before it exists.
HWND MainWindow() { return FindWindow(MAIN_CLASS_NAME, nullptr); }

// Matched by caption alone, whatever the window class; null while no such box is up.
HWND RangeErrorBox() { return FindWindow(nullptr, RANGE_ERROR_CAPTION); }

SessionPlayer::SessionPlayer(platform::headless::Session& session) : session(session) {}

// Addresses one mouse event to a window and keeps track of the left button. From a left press to
// its release the pressed window gets the events wherever the pointer is, as with mouse capture;
// otherwise the window under the point does.
std::optional<InputEvent> SessionPlayer::MouseEventAt(InputKind kind, POINT screenPoint,
                                                      MouseButton button, int clickCount) {
    // A pressed window that has since been destroyed is no longer found, and the window under the
    // point takes its place.
    HWND target = pressedWindow ? TopLevelWithDisplayWindow(*pressedWindow) : HWND{};
    if (!target) target = TopLevelAt(screenPoint);
    if (!target) {
        // Over the desktop: nothing of ours hears it, but a release still lets go.
        if (kind == InputKind::MouseUp && button == MouseButton::Left) pressedWindow.reset();
        return std::nullopt;
    }
    const RECT rect = ScreenRect(target);
    InputEvent event;
    event.kind = kind;
    event.window = platform::DisplayWindowOf(target);
    // Relative to the target's top left corner, so during a press the result can be negative or
    // beyond the window: a point at 90 for a window at 100 gives -10.
    event.x = screenPoint.x - rect.left;
    event.y = screenPoint.y - rect.top;
    event.button = button;
    event.clickCount = clickCount;
    event.shift = shiftHeld;
    event.control = controlHeld;
    // Only the left button captures. The release is cleared after the target was chosen, so the
    // release itself still reaches the pressed window.
    if (button == MouseButton::Left) {
        if (kind == InputKind::MouseDown) pressedWindow = event.window;
        if (kind == InputKind::MouseUp) pressedWindow.reset();
    }
    return event;
}

// Builds the whole gesture before any of its events is delivered: the points and target windows
// are those found at the start, even if the first press moves or closes something.
std::vector<InputEvent> SessionPlayer::MouseEvents(const Action& action) {
    const POINT point = SpotPoint(action.spot);
    const POINT end = action.gesture == Gesture::Drag ? SpotPoint(action.dragEnd) : point;
    std::vector<InputEvent> events;
    const auto add = [&](InputKind kind, POINT at, MouseButton button, int clickCount = 1) {
        if (auto event = MouseEventAt(kind, at, button, clickCount)) events.push_back(*event);
    };
    const MouseButton left = MouseButton::Left;
    add(InputKind::MouseMove, point, left);
    switch (action.gesture) {
    case Gesture::Move: break;
    case Gesture::Click:
        add(InputKind::MouseDown, point, left);
        add(InputKind::MouseUp, point, left);
        break;
    // Leaves pressedWindow set, so later actions keep going to that window until a left release.
    case Gesture::Press: add(InputKind::MouseDown, point, left); break;
    case Gesture::Release: add(InputKind::MouseUp, point, left); break;
    case Gesture::DoubleClick:
        add(InputKind::MouseDown, point, left);
        add(InputKind::MouseUp, point, left);
        // Only the second press carries a click count of 2; both releases carry 1.
        add(InputKind::MouseDown, point, left, 2);
        add(InputKind::MouseUp, point, left);
        break;
    case Gesture::RightClick:
        add(InputKind::MouseDown, point, MouseButton::Right);
        add(InputKind::MouseUp, point, MouseButton::Right);
        break;
    case Gesture::Drag:
        add(InputKind::MouseDown, point, left);
        add(InputKind::MouseMove, end, left);
        add(InputKind::MouseUp, end, left);
        break;
    }
    return events;
}

// Reads the modifier flags and the keyboard window at the moment of the call, so callers must
// update shiftHeld and controlHeld first.
void SessionPlayer::AddKey(std::vector<InputEvent>& events, InputKind kind, int virtualKey,
                           char character) const {
    InputEvent event;
    event.kind = kind;
    event.window = KeyboardWindow();
    event.virtualKey = virtualKey;
    event.character = character;
    event.shift = shiftHeld;
    event.control = controlHeld;
    events.push_back(event);
}

// As a keyboard gives it: the modifiers not already held go down before the key and up after it.
// A letter with Ctrl types its control character, as the real backend reports it.
void SessionPlayer::AddStroke(std::vector<InputEvent>& events, const KeyStroke& key, bool shift,
                              bool control) {
    // A modifier held by an earlier action is neither pressed again nor released here, so it stays
    // held after the stroke.
    const bool pressShift = shift && !shiftHeld;
    const bool pressControl = control && !controlHeld;
    if (pressControl) {
        // Set before the event is added, so the modifier's own press reports it as held; the
        // release below clears the flag first for the same reason.
        controlHeld = true;
        AddKey(events, InputKind::KeyDown, VK_CONTROL, 0);
    }
    if (pressShift) {
        shiftHeld = true;
        AddKey(events, InputKind::KeyDown, VK_SHIFT, 0);
    }
    char character = shiftHeld ? key.shiftedCharacter : key.character;
    // Ctrl wins over Shift for letters: 'C' is 67, so it types 1 + 67 - 65 = 3 either way.
    if (controlHeld && key.virtualKey >= 'A' && key.virtualKey <= 'Z')
        character = static_cast<char>(1 + key.virtualKey - 'A');
    AddKey(events, InputKind::KeyDown, key.virtualKey, character);
    AddKey(events, InputKind::KeyUp, key.virtualKey, 0);
    if (pressShift) {
        shiftHeld = false;
        AddKey(events, InputKind::KeyUp, VK_SHIFT, 0);
    }
    if (pressControl) {
        controlHeld = false;
        AddKey(events, InputKind::KeyUp, VK_CONTROL, 0);
    }
}

std::vector<InputEvent> SessionPlayer::KeyEvents(const Action& action) {
    std::vector<InputEvent> events;
    const int key = action.key.virtualKey;
    if (action.part == KeyPart::Stroke) {
        AddStroke(events, action.key, action.shift, action.control);
        return events;
    }
    const bool down = action.part == KeyPart::DownOnly;
    // The flag outlives this action: a modifier pressed with DownOnly marks all later key and
    // mouse events until its release is played.
    if (key == VK_SHIFT) shiftHeld = down;
    if (key == VK_CONTROL) controlHeld = down;
    const char character =
        down ? (shiftHeld ? action.key.shiftedCharacter : action.key.character) : 0;
    AddKey(events, down ? InputKind::KeyDown : InputKind::KeyUp, key, character);
    return events;
}

// Keys for what a key types; any other character arrives alone, as the backend delivers text
// that no key of the layout gives.
std::vector<InputEvent> SessionPlayer::TextEvents(const std::string& text) {
    std::vector<InputEvent> events;
    for (const char character : text) {
        bool shift = false;
        const WPARAM key = platform::headless::VirtualKeyFor(character, &shift);
        if (key == 0) {
            // Virtual key 0 marks the lone character, and no release follows it.
            AddKey(events, InputKind::KeyDown, 0, character);
            continue;
        }
        // The Enter key types a carriage return, so a newline in the text is sent as one. The same
        // character serves as shifted and unshifted, since it is already the one wanted.
        const char typed = character == '\n' ? '\r' : character;
        AddStroke(events, KeyStroke{static_cast<int>(key), typed, typed, ""}, shift, false);
    }
    return events;
}

void SessionPlayer::SecondStart(SecondStartWay way) {
    // Starts from a blank report, so nothing of an earlier second start shows through.
    secondStart = SecondStartReport{};
    secondStart.happened = true;
    if (way == SecondStartWay::InThisProcess) {
        secondStart.exitCode = platform::RunDesktopWinMain(SW_SHOWNORMAL);
        return;
    }
    secondStart.requestSent = platform::SendRaiseRequestToRunningInstance().Ok();
    if (!secondStart.requestSent) return;
    const auto giveUp = std::chrono::steady_clock::now() + RAISE_PATIENCE;
    // Polls every millisecond for up to RAISE_PATIENCE. Only running out of time writes
    // requestArrived; an arrival leaves its initial value.
    while (!session.Display().WakeRequested()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            secondStart.requestArrived = false;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

SecondStartReport SessionPlayer::TakeSecondStartReport() {
    // Hands the report over and leaves a blank one, so each second start is reported once.
    return std::exchange(secondStart, SecondStartReport{});
}

// Turns an action into session steps. Aims, focus and held modifiers are read when the session
// calls a step, not here. The action's data is copied into the steps, but most also hold this
// player, which must outlive them.
void SessionPlayer::Queue(const Action& action) {
    switch (action.kind) {
    case ActionKind::Mouse: session.Send([this, action] { return MouseEvents(action); }); break;
    case ActionKind::Key: session.Send([this, action] { return KeyEvents(action); }); break;
    case ActionKind::Text: session.Send([this, action] { return TextEvents(action.text); }); break;
    case ActionKind::Paste:
        // A step of its own ahead of the Ctrl+V, so the clipboard is filled first; without
        // PasteNow it is only filled.
        session.Then([this, text = action.text] { session.Display().SetClipboardText(text); });
        if (action.pasteUse == PasteUse::PasteNow) {
            session.Send([this] {
                std::vector<InputEvent> events;
                AddStroke(events, KeyStroke{'V', 'v', 'V', "V"}, false, true);
                return events;
            });
        }
        break;
    case ActionKind::Advance: session.Advance(action.milliseconds); break;
    case ActionKind::SecondStart:
        session.Then([this, way = action.secondStart] { SecondStart(way); });
        break;
    case ActionKind::CloseRequest:
        session.Send([target = action.closeTarget]() -> std::vector<InputEvent> {
            const std::vector<HWND> windows = platform::TopLevelWindows();
            // Anything but MainWindow means the front window, with the main window as fallback
            // when the list is empty; if that is null too, no event is sent.
            const HWND window = target == CloseTarget::MainWindow || windows.empty()
                                    ? MainWindow()
                                    : windows.front();
            if (!window) return {};
            return {CloseEvent(window)};
        });
        break;
    }
}

// Closes the box, then the main window, in two steps so that the main window is looked up in its
// own turn. Either step sends nothing if its window is absent.
void SessionPlayer::QueueEnding() {
    session.Send([]() -> std::vector<InputEvent> {
        if (const HWND box = RangeErrorBox()) return {CloseEvent(box)};
        return {};
    });
    session.Send([]() -> std::vector<InputEvent> {
        if (const HWND main = MainWindow()) return {CloseEvent(main)};
        return {};
    });
}

}  // namespace session_fuzz
