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

}  // namespace platform
