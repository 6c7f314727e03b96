// The classic RegisterClass; the registry is window_classes.cpp's.
#include "classic/user.h"
#include "platform/window/window_classes.h"

BOOL RegisterClass(const WNDCLASS* windowClass) {
    platform::EnsureBuiltInClasses();
    return windowClass && platform::AddWindowClass(*windowClass) ? TRUE : FALSE;
}
