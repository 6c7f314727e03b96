// Input routing, and the key state behind GetKeyState (in input_services.cpp).
#include "platform/window/input_routing.h"

#include <array>

#include "platform/kernel/clock.h"
#include "platform/window/display.h"
#include "platform/window/input_state.h"
#include "platform/window/window_state.h"
#include "platform/window/window_tree.h"

namespace platform {
namespace {

// Each waiting display event becomes a message only when TakeInput reaches it, so its target
// follows the focus, capture and window tree of that moment. Route picks a maker by event kind,
// and the maker returns nothing when no window may take the event. Consume then moves the stored
// key state and cursor forward and drops the event. The makers only read that state, so a look
// that leaves the event queued can be repeated.
constexpr int VK_LBUTTON_CODE = 0x01;
constexpr int VK_RBUTTON_CODE = 0x02;

struct KeyState {
    std::array<bool, 256> keysDown{};
    bool shift = false;
    bool control = false;
    bool left = false;
    bool right = false;
};

// The keys and buttons held down, and where the mouse was last.
struct Devices {
    KeyState keyState;
    POINT cursor{};
};
ResettableState<Devices> devices;

// The deepest window under a point of the top-level window's client area that may be hit: hidden
// and disabled children are passed through, so a click on a disabled control reaches its parent.
Window* WindowAt(Window& topLevel, int x, int y) {
    // A point outside the client area hits nothing, and MouseInput then drops the event.
    if (!ClientArea(topLevel).Contains(x, y)) return nullptr;
    Window* current = &topLevel;
    int localX = x;
    int localY = y;
    for (bool descended = true; descended;) {
        descended = false;
        // Later children lie above earlier ones.
        for (auto it = current->children.rbegin(); it != current->children.rend(); ++it) {
            Window* child = FindWindowRecord(*it);
            if (!child || !child->IsVisible() || !child->IsEnabled() ||
                !child->rect.Contains(localX, localY))
                continue;
            // Child rectangles are in their parent's client coordinates, so each step down shifts
            // the point past the child's corner and its one-pixel frame. For a framed child at
            // (20, 10), the point (50, 40) becomes (29, 29).
            const int inset = child->HasFrame() ? 1 : 0;
            localX -= child->rect.left + inset;
            localY -= child->rect.top + inset;
            current = child;
            descended = true;
            // The iterator belongs to the old parent's list while the loop condition now reads the
            // new window's, so the scan must start afresh.
            break;
        }
    }
    return current;
}

// Works on a copy, so MouseInput can report the state with this event included before Consume
// stores it: a left press already carries MK_LBUTTON, its release no longer does.
KeyState StateAfter(const InputEvent& event) {
    KeyState after = devices->keyState;
    after.shift = event.shift;
    after.control = event.control;
    const bool down = event.kind == InputKind::MouseDown || event.kind == InputKind::KeyDown;
    if (event.kind == InputKind::MouseDown || event.kind == InputKind::MouseUp) {
        if (event.button == MouseButton::Left) after.left = down;
        if (event.button == MouseButton::Right) after.right = down;
    }
    // The range test keeps codes outside 1 to 255 from indexing past the table.
    if ((event.kind == InputKind::KeyDown || event.kind == InputKind::KeyUp) &&
        event.virtualKey > 0 && event.virtualKey < static_cast<int>(after.keysDown.size())) {
        after.keysDown[static_cast<std::size_t>(event.virtualKey)] = down;
    }
    return after;
}

WPARAM MouseKeys(const KeyState& state) {
    WPARAM keys = 0;
    if (state.left) keys |= MK_LBUTTON;
    if (state.right) keys |= MK_RBUTTON;
    if (state.shift) keys |= MK_SHIFT;
    if (state.control) keys |= MK_CONTROL;
    return keys;
}

UINT MouseMessage(const InputEvent& event, const Window& target) {
    if (event.kind == InputKind::MouseMove) return WM_MOUSEMOVE;
    // WM_NULL tells MouseInput to drop the event; without this test a middle press would pass for
    // a right one below.
    if (event.button == MouseButton::Middle) return WM_NULL;
    const bool left = event.button == MouseButton::Left;
    if (event.kind == InputKind::MouseUp) return left ? WM_LBUTTONUP : WM_RBUTTONUP;
    if (!left) return WM_RBUTTONDOWN;
    const bool wantsDoubleClicks = (target.windowClass->style & CS_DBLCLKS) != 0;
    // Only a count of exactly 2 makes a double click, so a third quick press is a plain
    // button-down again.
    return event.clickCount == 2 && wantsDoubleClicks ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
}

MSG InputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT point) {
    return MakeMessage(hwnd, message, wParam, lParam, CurrentClock().Now(), point);
}

// Screen pixels of a mouse event.
POINT EventPoint(const InputEvent& event, const Window& topLevel) {
    return {static_cast<SHORT>(topLevel.rect.left + event.x),
            static_cast<SHORT>(topLevel.rect.top + event.y)};
}

std::optional<MSG> MouseInput(const InputEvent& event) {
    Window* topLevel = FindByDisplayWindow(event.window);
    if (!topLevel) return std::nullopt;
    const POINT point = EventPoint(event, *topLevel);
    // The capture window gets the event wherever the pointer is, even over another top-level
    // window.
    Window* target =
        GetCapture() ? FindWindowRecord(GetCapture()) : WindowAt(*topLevel, event.x, event.y);
    if (!target || !AcceptsInput(*target)) return std::nullopt;
    const UINT message = MouseMessage(event, *target);
    if (message == WM_NULL) return std::nullopt;
    // Going through screen pixels also suits a capture window in another top-level window. The
    // result may be negative: pointer x 95 with a client left of 100 gives -5, packed as the word
    // 0xFFFB, which the receiver must read as signed.
    const int x = point.x - ClientScreenLeft(*target);
    const int y = point.y - ClientScreenTop(*target);
    return InputMessage(target->handle, message, MouseKeys(StateAfter(event)),
                        MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)), point);
}

std::optional<MSG> KeyInput(const InputEvent& event) {
    Window* target = FindWindowRecord(GetFocus());
    if (!target || !AcceptsInput(*target)) return std::nullopt;
    const bool up = event.kind == InputKind::KeyUp;
    const DWORD character = static_cast<BYTE>(event.character);
    // Bit 0 is a repeat count of one, the character sits from bit 16, and bits 30 and 31 mark a
    // release. Pressing 'A' (0x41) gives 0x00410001. The BYTE cast above stops a negative char
    // from spilling into the release bits.
    const DWORD lParam = 1u | (character << 16) | (up ? 0xC0000000u : 0u);
    return InputMessage(target->handle, up ? WM_KEYUP : WM_KEYDOWN,
                        static_cast<WPARAM>(event.virtualKey), static_cast<LPARAM>(lParam),
                        devices->cursor);
}

std::optional<MSG> CloseInput(const InputEvent& event) {
    Window* topLevel = FindByDisplayWindow(event.window);
    if (!topLevel || !AcceptsInput(*topLevel)) return std::nullopt;
    return InputMessage(topLevel->handle, WM_CLOSE, 0, 0, devices->cursor);
}

std::optional<MSG> Route(const InputEvent& event) {
    switch (event.kind) {
    case InputKind::KeyDown:
    case InputKind::KeyUp: return KeyInput(event);
    case InputKind::Quit: return CloseInput(event);
    default: return MouseInput(event);
    }
}

// Runs for dropped events too, so a key released while no window takes input does not stay down.
// Key events leave the cursor alone, as their message only carries the stored one.
void Consume(const InputEvent& event, const std::optional<MSG>& made) {
    devices->keyState = StateAfter(event);
    if (made && event.kind != InputKind::KeyDown && event.kind != InputKind::KeyUp)
        devices->cursor = made->pt;
    DropFirstInput();
}

}  // namespace

std::optional<MSG> TakeInput(const MessageFilter& filter, bool remove) {
    while (HasInputQueued()) {
        const InputEvent event = FirstInput();
        const std::optional<MSG> made = Route(event);
        // Dropped even when remove is false, or an event without a target would block the queue
        // for good.
        if (!made) {
            Consume(event, made);
            continue;
        }
        if (!filter.Takes(made->hwnd, made->message)) return std::nullopt;
        // Left in place, the event is routed anew next time and may then go to another window.
        if (remove) Consume(event, made);
        return made;
    }
    return std::nullopt;
}

bool KeyIsDown(int virtualKey) {
    bool down = false;
    // Shift, control and the buttons have fields of their own; the table follows key events alone
    // and would miss a mouse press.
    if (virtualKey == VK_SHIFT)
        down = devices->keyState.shift;
    else if (virtualKey == VK_CONTROL)
        down = devices->keyState.control;
    else if (virtualKey == VK_LBUTTON_CODE)
        down = devices->keyState.left;
    else if (virtualKey == VK_RBUTTON_CODE)
        down = devices->keyState.right;
    else if (virtualKey > 0 && virtualKey < static_cast<int>(devices->keyState.keysDown.size()))
        down = devices->keyState.keysDown[static_cast<std::size_t>(virtualKey)];
    return down;
}

}  // namespace platform
