// Input routing and GetKeyState.
#include "platform/window/input_routing.h"

#include <array>

#include "classic/user.h"
#include "platform/kernel/clock.h"
#include "platform/window/input_state.h"
#include "platform/window/message_queue.h"
#include "platform/window/window_tree.h"

namespace platform {
namespace {

constexpr int VK_LBUTTON_CODE = 0x01;
constexpr int VK_RBUTTON_CODE = 0x02;

std::array<bool, 256> keysDown{};
bool shiftDown = false;
bool controlDown = false;
bool leftDown = false;
bool rightDown = false;
POINT cursor{};

// The deepest window under a point of the top-level window's client area that may be hit: hidden
// and disabled children are passed through, so a click on a disabled control reaches its parent.
Window* WindowAt(Window& topLevel, int x, int y) {
    if (!ClientArea(topLevel).Contains(x, y)) return nullptr;
    Window* current = &topLevel;
    int localX = x;
    int localY = y;
    for (bool descended = true; descended;) {
        descended = false;
        // Later children lie above earlier ones.
        for (auto it = current->children.rbegin(); it != current->children.rend(); ++it) {
            Window* child = FindWindowRecord(*it);
            if (!child || !child->IsVisible() || !child->IsEnabled() || !child->rect.Contains(localX, localY)) continue;
            const int inset = child->HasFrame() ? 1 : 0;
            localX -= child->rect.left + inset;
            localY -= child->rect.top + inset;
            current = child;
            descended = true;
            break;
        }
    }
    return current;
}

WPARAM MouseKeys() {
    WPARAM keys = 0;
    if (leftDown) keys |= MK_LBUTTON;
    if (rightDown) keys |= MK_RBUTTON;
    if (shiftDown) keys |= MK_SHIFT;
    if (controlDown) keys |= MK_CONTROL;
    return keys;
}

void UpdateKeyState(const InputEvent& event) {
    shiftDown = event.shift;
    controlDown = event.control;
    const bool down = event.kind == InputKind::MouseDown || event.kind == InputKind::KeyDown;
    if (event.kind == InputKind::MouseDown || event.kind == InputKind::MouseUp) {
        if (event.button == MouseButton::Left) leftDown = down;
        if (event.button == MouseButton::Right) rightDown = down;
    }
    if ((event.kind == InputKind::KeyDown || event.kind == InputKind::KeyUp) && event.virtualKey > 0 &&
        event.virtualKey < static_cast<int>(keysDown.size())) {
        keysDown[static_cast<std::size_t>(event.virtualKey)] = down;
    }
}

UINT MouseMessage(const InputEvent& event, const Window& target) {
    const bool left = event.button == MouseButton::Left;
    switch (event.kind) {
    case InputKind::MouseMove:
        return WM_MOUSEMOVE;
    case InputKind::MouseDown:
        if (event.button == MouseButton::Middle) return WM_NULL;
        if (!left) return WM_RBUTTONDOWN;
        return event.clickCount == 2 && (target.windowClass->style & CS_DBLCLKS) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    case InputKind::MouseUp:
        if (event.button == MouseButton::Middle) return WM_NULL;
        return left ? WM_LBUTTONUP : WM_RBUTTONUP;
    default:
        return WM_NULL;
    }
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = CurrentClock().Now();
    msg.pt = cursor;
    return msg;
}

void DeliverMouse(const InputEvent& event, Window& topLevel) {
    const int screenX = topLevel.rect.left + event.x;
    const int screenY = topLevel.rect.top + event.y;
    cursor = {static_cast<SHORT>(screenX), static_cast<SHORT>(screenY)};
    Window* target = nullptr;
    if (const HWND captured = GetCapture()) {
        target = FindWindowRecord(captured);
    } else {
        target = WindowAt(topLevel, event.x, event.y);
    }
    if (!target || !AcceptsInput(*target)) return;
    const UINT message = MouseMessage(event, *target);
    if (message == WM_NULL) return;
    const int x = screenX - ClientScreenLeft(*target);
    const int y = screenY - ClientScreenTop(*target);
    QueueInput(MakeMessage(target->handle, message, MouseKeys(),
                           MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))));
}

void DeliverKey(const InputEvent& event) {
    Window* target = FindWindowRecord(GetFocus());
    if (!target || !AcceptsInput(*target)) return;
    const bool up = event.kind == InputKind::KeyUp;
    const DWORD character = static_cast<BYTE>(event.character);
    const DWORD lParam = 1u | (character << 16) | (up ? 0xC0000000u : 0u);
    QueueInput(MakeMessage(target->handle, up ? WM_KEYUP : WM_KEYDOWN, static_cast<WPARAM>(event.virtualKey),
                           static_cast<LPARAM>(lParam)));
}

}  // namespace

void DeliverInput(const InputEvent& event) {
    UpdateKeyState(event);
    switch (event.kind) {
    case InputKind::KeyDown:
    case InputKind::KeyUp:
        DeliverKey(event);
        return;
    case InputKind::Quit:
        if (Window* topLevel = FindByDisplayWindow(event.window); topLevel && AcceptsInput(*topLevel)) {
            QueuePosted(MakeMessage(topLevel->handle, WM_CLOSE, 0, 0));
        }
        return;
    default:
        if (Window* topLevel = FindByDisplayWindow(event.window)) DeliverMouse(event, *topLevel);
        return;
    }
}

void ClearKeyState() {
    keysDown.fill(false);
    shiftDown = controlDown = leftDown = rightDown = false;
    cursor = {};
}

}  // namespace platform

SHORT GetKeyState(int virtualKey) {
    using namespace platform;
    bool down = false;
    if (virtualKey == VK_SHIFT) down = shiftDown;
    else if (virtualKey == VK_CONTROL) down = controlDown;
    else if (virtualKey == VK_LBUTTON_CODE) down = leftDown;
    else if (virtualKey == VK_RBUTTON_CODE) down = rightDown;
    else if (virtualKey > 0 && virtualKey < static_cast<int>(keysDown.size())) down = keysDown[static_cast<std::size_t>(virtualKey)];
    return down ? static_cast<SHORT>(0x8000) : SHORT{0};
}
