// Turns the display's input events into queued input messages for the window they belong to:
// mouse events to the capture window or the window under the pointer, keys to the focus window,
// a desktop close request to its top-level window as WM_CLOSE. Refused input is dropped.
//
// Leans on the window tree, the input state and the message queue. It also keeps the key and
// button state that GetKeyState reports.
#pragma once

#include "platform/window/display.h"

namespace platform {

void DeliverInput(const InputEvent& event);
void ClearKeyState();

}  // namespace platform
