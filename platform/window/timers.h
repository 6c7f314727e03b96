// The timers behind SetTimer and KillTimer. A timer never queues anything: the message loop asks
// for a WM_TIMER when it has nothing else to do, so at most one is ever pending per timer, and a
// timer that fell behind fires once, its next due time counted from that moment.
//
// Leans on the clock's millisecond times, which wrap at 2^32; every comparison is made on the
// difference so that a wrap does not stop the timers.
#pragma once

#include <cstdint>
#include <optional>

#include "classic/user.h"
#include "platform/window/message_queue.h"

namespace platform {

// The earliest due time of the timers whose WM_TIMER the filter takes: a loop that waits for
// other messages must not wake for a timer it would not take.
std::optional<std::uint32_t> NextTimerDue(const MessageFilter& filter);
// When a loop that waits should wake for those timers: at the earliest due time, or later, at
// another timer's due time, when that makes no timer due meanwhile later than its tolerance
// allows. Every wake costs the same whatever it does, so a caret's blink that comes a moment
// before an animation's tick waits for it and shares its wake instead of waking the program once
// more; a timer without tolerance, as SetTimer makes them, is never late for another.
std::optional<std::uint32_t> NextTimerWake(const MessageFilter& filter);
// A WM_TIMER for the timer due first (earliest due time, then the oldest timer), or nothing. When
// remove is set, that timer's next period starts now. lParam is 0 for a timer without TIMERPROC
// and otherwise names the timer for DispatchMessage.
std::optional<MSG> TakeDueTimer(std::uint32_t now, const MessageFilter& filter, bool remove);
// The TIMERPROC a WM_TIMER's lParam names, if that timer still exists.
TIMERPROC TimerProcedure(LPARAM timerName);
void KillTimersOf(HWND hwnd);
// SetTimer for a window that exists (or none): the identifier SetTimer answers, 0 when the table
// is full. A timer of the same window and identifier starts again with the new period.
// tolerance: how many milliseconds late the timer may come to share a wake with another, for the
// platform's own timers whose moment nobody counts on (a caret's blink); SetTimer's are on time.
UINT StartTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC timerProc, std::uint32_t tolerance = 0);
bool StopTimer(HWND hwnd, UINT id);

bool TimeReached(std::uint32_t now, std::uint32_t time);

}  // namespace platform
