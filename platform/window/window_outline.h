// The windows on the screen as text: each top-level window, front to back, with its children,
// their classes, texts and screen rectangles, and which one has the keyboard. For hosts that
// present the screen in another form than pixels (the page's text for screen readers); the window
// system itself never reads it. Call it between two of the program's messages, never from inside
// a window procedure.
#pragma once

#include <string>
#include <vector>

#include "classic/types.h"

namespace platform {

struct WindowOutline {
    HWND handle;
    std::string className;
    std::string text;
    RECT screenRect{};  // screen pixels, as GetWindowRect gives them
    int id = 0;         // children only
    bool visible = false;
    bool enabled = false;
    bool focused = false;
    std::vector<WindowOutline> children;  // in creation order
};

std::vector<WindowOutline> OutlineTopLevelWindows();

}  // namespace platform
