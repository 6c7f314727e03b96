// The WinMain of this test program, standing in for the program's own: each test says what it
// does, and it remembers how it was called.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "classic/types.h"

namespace platform {

struct WinMainCall {
    HINSTANCE instance;
    HINSTANCE previous;
    std::string commandLine;
    int showCommand = -1;
};

// Runs as WinMain's body; returns WinMain's result. Empty: WinMain returns 0 at once.
extern std::function<int(const WinMainCall&)> winMainBody;
// The calls since the test started, first first.
extern std::vector<WinMainCall> winMainCalls;

}  // namespace platform
