// The push button's window procedure: mouse tracking with capture, the space bar, focus, and
// painting through DrawButtonFace. The caption is the window text, kept by the window system.
#include "platform/controls/button.h"

#include <string>

#include "classic/user.h"
#include "platform/controls/button_face.h"
#include "platform/controls/drawing.h"
#include "platform/controls/window_state_table.h"

namespace platform {

namespace {

struct ButtonState {
    bool spaceHeld = false;
    bool pressedLook = false;
    bool focused = false;
};

// The low four style bits give the kind of button.
constexpr DWORD BUTTON_TYPE_MASK = 0x000F;

WindowStateTable<ButtonState> buttons;

// A mouse press lasts as long as the button holds the capture: a capture taken away (the parent
// disabled under a message box, say) ends it, and no later release can click.
bool MouseTracking(HWND hwnd) { return GetCapture() == hwnd; }

bool PointInClient(HWND hwnd, LPARAM lParam) {
    // Under capture the position may lie left of or above the button: the words are signed.
    const int x = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
    const int y = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
    RECT client{};
    GetClientRect(hwnd, &client);
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

void SetPressedLook(HWND hwnd, ButtonState& state, bool pressed) {
    if (state.pressedLook == pressed) return;
    state.pressedLook = pressed;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// The parent may destroy the button while it handles the command, so nothing of the button is
// touched after this.
void NotifyClicked(HWND hwnd) {
    const HWND parent = GetParent(hwnd);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                MAKELPARAM(hwnd.value, BN_CLICKED));
}

void Paint(HWND hwnd, const ButtonState& state) {
    const PaintContext paint(hwnd);
    if (!paint.Get()) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    std::string caption(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    caption.resize(static_cast<std::size_t>(
        GetWindowText(hwnd, caption.data(), static_cast<int>(caption.size()))));
    const ButtonLook look{
        state.pressedLook,
        (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BUTTON_TYPE_MASK) == BS_DEFPUSHBUTTON,
        state.focused};
    DrawButtonFace(paint.Get(), client, caption, look);
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        buttons.Create(hwnd);
        return 0;
    }
    ButtonState* state = buttons.Find(hwnd);
    if (!state) return DefWindowProc(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_NCDESTROY: buttons.Remove(hwnd); break;
    case WM_PAINT: Paint(hwnd, *state); return 0;
    case WM_ERASEBKGND:
        return 1;  // the face covers everything but the corners, which show what lies behind
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return result;
    }
    case WM_SETFOCUS:
        state->focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus cancels a press, by the space bar or by the mouse.
        state->focused = false;
        state->spaceHeld = false;
        state->pressedLook = false;
        if (MouseTracking(hwnd)) ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (GetFocus() != hwnd) SetFocus(hwnd);
        state = buttons.Find(hwnd);  // focus messages ran in between
        if (!state) return 0;
        SetCapture(hwnd);
        SetPressedLook(hwnd, *state, true);
        return 0;
    case WM_MOUSEMOVE:
        if (MouseTracking(hwnd)) SetPressedLook(hwnd, *state, PointInClient(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (!MouseTracking(hwnd)) return 0;
        ReleaseCapture();
        const bool released = state->pressedLook && PointInClient(hwnd, lParam);
        SetPressedLook(hwnd, *state, state->spaceHeld);
        if (released && !state->spaceHeld) NotifyClicked(hwnd);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !state->spaceHeld) {
            state->spaceHeld = true;
            SetPressedLook(hwnd, *state, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && state->spaceHeld) {
            state->spaceHeld = false;
            if (MouseTracking(hwnd)) return 0;
            SetPressedLook(hwnd, *state, false);
            NotifyClicked(hwnd);
        }
        return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterButtonClass() {
    buttons.Clear();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = ButtonProc;
    windowClass.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    windowClass.lpszClassName = BUTTON_CLASS;
    RegisterClass(&windowClass);
}

}  // namespace platform
