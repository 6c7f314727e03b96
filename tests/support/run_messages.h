// For tests of windows on a real screen: runs the program's side of the message loop until done()
// or the time is up, and tells which. A timer keeps the loop turning when no input comes. Leans on
// the classic window services alone; header-only, for the test programs that link the window
// system.
#pragma once

#include <cstdint>
#include <functional>

#include "classic/user.h"

namespace testing_display {

inline bool RunMessagesUntil(HWND hwnd, const std::function<bool()>& done,
                             int milliseconds = 3000) {
    SetTimer(hwnd, 1, 20, nullptr);
    const DWORD giveUp = GetTickCount() + static_cast<DWORD>(milliseconds);
    bool finished = done();
    MSG msg;
    while (!finished && static_cast<std::int32_t>(giveUp - GetTickCount()) > 0 &&
           GetMessage(&msg, HWND{}, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        finished = done();
    }
    KillTimer(hwnd, 1);
    return finished;
}

}  // namespace testing_display
