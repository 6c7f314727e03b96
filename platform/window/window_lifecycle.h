// Creating and destroying windows, behind the classic CreateWindow and DestroyWindow.
//
// Destruction sends WM_DESTROY to the window and then to its children, parents first, and
// WM_NCDESTROY afterwards, children first, each window still valid while it hears of its end.
// Windows a top-level window owns go before it.
#pragma once

#include <memory>

#include "classic/user.h"
#include "platform/window/window_classes.h"

namespace platform {

// CreateWindow once the class is found: the record, its surface and display window for a
// top-level window, WM_CREATE (-1 from it destroys the window again) and the showing that
// WS_VISIBLE asks for. 0 when the parent or owner is not there or the window does not survive.
HWND MakeWindow(std::shared_ptr<const WindowClass> windowClass, const char* className,
                const char* windowName, DWORD style, int x, int y, int width, int height,
                HWND parent, HMENU menu, HINSTANCE instance, void* createParams);
// DestroyWindow for a window that exists and is not being destroyed already.
void DestroyWindowAndOwned(HWND hwnd);

}  // namespace platform
