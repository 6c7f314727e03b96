// Screen metrics, the colour scheme and the standard cursors. The colours are the classic default
// scheme, which the program's look was made for. The screen size is the display's; the scheme
// cannot be changed.
#include "classic/user.h"
#include "platform/window/display.h"

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN: return platform::CurrentDisplay().ScreenWidth();
    case SM_CYSCREEN: return platform::CurrentDisplay().ScreenHeight();
    default: return 0;
    }
}

DWORD GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_BTNHIGHLIGHT:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(192, 192, 192);
    case COLOR_BTNSHADOW: return RGB(128, 128, 128);
    case COLOR_HIGHLIGHT:
    case COLOR_ACTIVECAPTION: return RGB(0, 0, 128);
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_WINDOWFRAME:
    default: return RGB(0, 0, 0);
    }
}

HCURSOR LoadCursor(HINSTANCE instance, int cursorId) {
    // Only the standard cursors exist; the program has no cursor resources of its own.
    if (instance) return HCURSOR{};
    switch (cursorId) {
    case IDC_ARROW: return HCURSOR{1};
    case IDC_IBEAM: return HCURSOR{2};
    default: return HCURSOR{};
    }
}
