// Windows of another running instance of the program, which the start-up code reaches by its own
// means. FindWindow asks the finder when no window of this process matches; BringWindowToTop
// hands a handle that is not one of ours to the raiser.
//
// Handles standing for foreign windows must be FOREIGN_WINDOW_FIRST or above: no window of this
// process ever has such a handle.
#pragma once

#include <functional>
#include <string_view>

#include "classic/types.h"

namespace platform {

constexpr WORD FOREIGN_WINDOW_FIRST = 0x8000;

// The finder returns 0 when no other instance has a window of that class. An empty function
// removes the hook.
void SetForeignWindowFinder(std::function<HWND(std::string_view className)> finder);
void SetForeignWindowRaiser(std::function<bool(HWND)> raiser);

HWND FindForeignWindow(std::string_view className);
bool RaiseForeignWindow(HWND hwnd);

}  // namespace platform
