// Showing and hiding, raising, enabling and finding windows, behind ShowWindow, BringWindowToTop,
// EnableWindow and FindWindow.
//
// Leans on the window tree, painting (what a change uncovers is painted again) and the display
// (top-level windows show and rise there too).
#pragma once

#include "classic/user.h"
#include "platform/window/window_tree.h"

namespace platform {

// ShowWindow: whether the window was visible before.
bool ShowOrHide(Window& window, int showCommand);
// BringWindowToTop for a window of ours: its top-level window comes to the front, with the
// windows it owns above it in their own order (a message box never ends up behind its owner).
void BringToTop(const Window& window);
// EnableWindow for a window that exists: a disabled window loses the focus and the capture, and
// hears WM_ENABLE. Whether it was disabled before.
bool SetEnabled(HWND hwnd, bool enable);
// FindWindow among this program's own top-level windows, front to back; 0 when none matches.
HWND FindOwnTopLevel(const char* className, const char* windowName);

}  // namespace platform
