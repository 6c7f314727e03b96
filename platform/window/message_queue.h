// The program's message queue: posted messages, input messages made from the display's events,
// and the quit request. Posted messages come before input, as on the classic platform, so the
// WM_CHAR that TranslateMessage posts for a key-down arrives before that key's WM_KEYUP.
//
// Leans on nothing but MSG. WM_PAINT and WM_TIMER are never stored here: the message loop makes
// them when the queue is empty.
#pragma once

#include <optional>

#include "classic/user.h"

namespace platform {

struct MessageFilter {
    HWND hwnd;  // 0: every window
    UINT first = 0;
    UINT last = 0;  // first and last both 0: every message

    bool Takes(HWND target, UINT message) const {
        if (hwnd && target != hwnd) return false;
        if (first == 0 && last == 0) return true;
        return message >= first && message <= last;
    }
};

void QueuePosted(const MSG& msg);
// A WM_MOUSEMOVE replaces a WM_MOUSEMOVE for the same window still waiting at the end, so that a
// slow program sees where the mouse is rather than every place it passed.
void QueueInput(const MSG& msg);
std::optional<MSG> TakeQueued(const MessageFilter& filter, bool remove);
bool HasInputQueued();
void ForgetMessagesFor(HWND hwnd);

void RequestQuit(int exitCode);
// The quit request as a WM_QUIT message; remove clears the request.
std::optional<MSG> TakeQuit(bool remove);

void ClearMessageQueue();

}  // namespace platform
