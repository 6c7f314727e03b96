// The program's message queue: posted messages, the display's input events, and the quit
// request. Posted messages come before input, as on the classic platform, so the WM_CHAR that
// TranslateMessage posts for a key-down arrives before that key's WM_KEYUP.
//
// Input events wait here as the display gave them; they become messages only when taken (see
// input_routing), so that a capture or focus change made while handling one event already counts
// for the next. WM_PAINT and WM_TIMER are never stored here: the message loop makes them when the
// queue is empty.
#pragma once

#include <optional>

#include "classic/user.h"
#include "platform/window/display.h"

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

// Every message the queue and the loop hand out is made here: pt is where the cursor was for
// input, and 0 otherwise.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD time,
                POINT point = {});

void QueuePosted(const MSG& msg);
std::optional<MSG> TakePosted(const MessageFilter& filter, bool remove);
void ForgetMessagesFor(HWND hwnd);

// A mouse move replaces a mouse move of the same window still waiting at the end, so that a slow
// program sees where the mouse is rather than every place it passed.
void QueueInput(const InputEvent& event);
bool HasInputQueued();
const InputEvent& FirstInput();
void DropFirstInput();

void RequestQuit(int exitCode);
// The quit request as a WM_QUIT message; remove clears the request.
std::optional<MSG> TakeQuit(bool remove);

}  // namespace platform
