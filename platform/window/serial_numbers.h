// Numbers handed out one after another for the life of the process, positive and never 0 so that
// none passes for "none": the names of timers and the tokens that stand for pointers in flight,
// which a window procedure sees as an LPARAM. After 0x7FFFFFFF they start again at 1, by which
// time nothing still holds the first ones.
//
// Leans on the classic LPARAM only; not reset with the window system, so that a number handed
// out before a reset is never handed out again right after it.
#pragma once

#include "classic/types.h"

namespace platform {

class SerialNumbers {
public:
    LPARAM Next() {
        last = last >= 0x7FFFFFFF ? 1 : last + 1;
        return last;
    }

private:
    LPARAM last = 0;
};

}  // namespace platform
