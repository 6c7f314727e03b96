// The classic focus, capture, system-modal and key-state services; who holds each is
// input_state.cpp's, and the keys are input_routing.cpp's.
#include "classic/user.h"
#include "platform/window/input_routing.h"
#include "platform/window/input_state.h"
#include "platform/window/window_tree.h"

using platform::FindWindowRecord;

// Handles are checked against the window tree before input_state.cpp records them as holder of the
// focus, the capture or the system-modal place.
HWND SetFocus(HWND hwnd) {
    if (hwnd && !FindWindowRecord(hwnd)) return HWND{};
    return platform::MoveFocus(hwnd);
}

HWND GetFocus() { return platform::FocusWindow(); }

HWND SetCapture(HWND hwnd) {
    // An unknown handle leaves the capture as it is and returns its present holder, where SetFocus
    // returns 0.
    if (!FindWindowRecord(hwnd)) return platform::CaptureWindow();
    return platform::SetCaptureWindow(hwnd);
}

void ReleaseCapture() { platform::SetCaptureWindow(HWND{}); }

HWND GetCapture() { return platform::CaptureWindow(); }

HWND SetSysModalWindow(HWND hwnd) {
    if (!hwnd) return platform::SetSystemModal(nullptr);
    const platform::Window* window = FindWindowRecord(hwnd);
    if (!window) return platform::SystemModalWindow();
    return platform::SetSystemModal(window);
}

SHORT GetKeyState(int virtualKey) {
    // The top bit makes the SHORT negative, -32768, so a caller may test the sign.
    return platform::KeyIsDown(virtualKey) ? static_cast<SHORT>(0x8000) : SHORT{0};
}
