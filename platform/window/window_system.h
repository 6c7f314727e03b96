// What drivers, backends and tests see of the window system beyond the classic services: a reset
// to the state of a fresh program, live counts for leak checks, and the top-level windows with
// their surfaces and display windows.
#pragma once

#include <vector>

#include "classic/types.h"
#include "platform/raster/surface.h"
#include "platform/window/display.h"

namespace platform {

// Destroys every window (with the usual messages), then forgets all classes, timers, queued
// messages, the quit request, focus, capture, the system-modal window and the key state. The
// built-in classes are registered again on next use.
void ResetWindowSystem();
int LiveWindowCount();

// Top-level windows, front to back.
std::vector<HWND> TopLevelWindows();
// The surface a top-level window draws into; null for a child or a bad handle.
const Surface* WindowSurface(HWND topLevel);
// The display's window for a top-level window; 0 for a child or a bad handle.
DisplayWindowId DisplayWindowOf(HWND topLevel);

// For a message loop inside the program's own (a modal box, the test driver): takes the next
// message of any window into msg. Ending when it is WM_QUIT, which is put back so that the
// program's own loop ends on it too; None only when wait is false and no message is there.
enum class InnerMessage { Message, None, Ending };
InnerMessage TakeInnerMessage(MSG& msg, bool wait);

// One wait of the message loop: sleeps in the display until input arrives (and queues it) or the
// next timer is due. For drivers that run messages themselves instead of calling GetMessage.
void WaitInputOnce();

}  // namespace platform
