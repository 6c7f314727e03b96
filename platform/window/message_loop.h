// What the message loop takes next and how it waits, behind GetMessage and its relatives (the
// classic functions are in message_services.cpp). The order in which a message is chosen: posted
// messages, the quit request, input, then WM_PAINT for the first window with something to paint
// (parents before children), then WM_TIMER for a due timer. With nothing to take, the loop sleeps
// in the display until input arrives or the next timer is due: it never polls in a loop.
#pragma once

#include <optional>

#include "classic/user.h"
#include "platform/window/message_queue.h"

namespace platform {

// The next message the filter takes, removed from the queue when asked; nothing when there is
// none now.
std::optional<MSG> NextMessage(const MessageFilter& filter, bool remove);
// One sleep in the display, until input arrives or the next timer the filter takes is due.
void WaitFor(const MessageFilter& filter);
// GetMessage's wait: the next message the filter takes, WM_QUIT included, removed.
MSG NextMessageWaiting(const MessageFilter& filter);
// WaitMessage: returns once any message is there, taking none.
void WaitUntilAnyMessage();
// DispatchMessage: a WM_TIMER with a TIMERPROC goes to it, anything else to the window.
LRESULT Dispatch(const MSG& msg);

}  // namespace platform
