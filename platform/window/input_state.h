// Who takes input: the focus window, the capture window, the system-modal window, and whether a
// given window may take input at all.
//
// Leans on the window tree. Routing the display's events to windows is input_routing's job.
#pragma once

#include "platform/window/window_tree.h"

namespace platform {

// A window takes input when it and its ancestors are enabled and, while a window is
// system-modal, its top-level window is that window or one it owns (directly or through others).
bool AcceptsInput(const Window& window);
// A window that goes takes its focus, capture and system-modal state with it.
void ForgetInputStateOf(HWND hwnd);

// SetFocus for a window that exists (or none): WM_KILLFOCUS to the old focus, WM_SETFOCUS to the
// new, unless the old one's handler destroyed it. Returns the old focus.
HWND MoveFocus(HWND hwnd);
HWND FocusWindow();
HWND CaptureWindow();
// The window given, or none; returns the old capture.
HWND SetCaptureWindow(HWND hwnd);
// The window's top-level window becomes system-modal, or none does; returns the old one.
HWND SetSystemModal(const Window* window);
HWND SystemModalWindow();

}  // namespace platform
