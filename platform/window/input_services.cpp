// The classic focus, capture and system-modal services; who holds each is input_state.cpp's.
#include "classic/user.h"
#include "platform/window/input_state.h"
#include "platform/window/window_tree.h"

using platform::FindWindowRecord;

HWND SetFocus(HWND hwnd) {
    if (hwnd && !FindWindowRecord(hwnd)) return HWND{};
    return platform::MoveFocus(hwnd);
}

HWND GetFocus() { return platform::FocusWindow(); }

HWND SetCapture(HWND hwnd) {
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
