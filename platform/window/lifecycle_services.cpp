// The classic CreateWindow and DestroyWindow; window_lifecycle.cpp makes and ends the windows.
#include <utility>

#include "classic/user.h"
#include "platform/window/window_classes.h"
#include "platform/window/window_lifecycle.h"
#include "platform/window/window_tree.h"

// Guards the making and ending of windows: creation needs a registered class and yields 0 without
// one, and destruction needs a live window that is not already going.
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                  void* createParams) {
    platform::EnsureBuiltInClasses();
    auto windowClass = platform::FindWindowClass(className ? className : "");
    if (!windowClass) return HWND{};
    return platform::MakeWindow(std::move(windowClass), className, windowName, style, x, y, width,
                                height, parent, menu, instance, createParams);
}

BOOL DestroyWindow(HWND hwnd) {
    const platform::Window* window = platform::FindWindowRecord(hwnd);
    // A handler that calls DestroyWindow again while its window is being destroyed gets FALSE
    // here, and no second teardown starts inside the first.
    if (!window || window->destroying) return FALSE;
    platform::DestroyWindowAndOwned(hwnd);
    return TRUE;
}
