// The classic SetTimer and KillTimer; the timers themselves are timers.cpp's.
#include "classic/user.h"
#include "platform/window/timers.h"
#include "platform/window/window_tree.h"

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC timerProc) {
    if (hwnd && !platform::FindWindowRecord(hwnd)) return 0;
    return platform::StartTimer(hwnd, id, elapse, timerProc);
}

BOOL KillTimer(HWND hwnd, UINT id) { return platform::StopTimer(hwnd, id) ? TRUE : FALSE; }
