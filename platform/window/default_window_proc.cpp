// DefWindowProc: what a window does with a message its procedure leaves alone.
//
// Leans on the window's stored text and its class brush. Our windows have no caption, system menu
// or sizing frame, so nothing here reacts to input.
#include "classic/gdi.h"
#include "classic/user.h"
#include "platform/window/display.h"
#include "platform/window/message_text.h"
#include "platform/window/window_tree.h"

namespace platform {
namespace {

LRESULT EraseWithClassBrush(HWND hwnd, const Window& window, HDC hdc) {
    // No class brush: the window paints its whole background itself.
    if (!window.windowClass->background) return 0;
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, window.windowClass->background);
    return 1;
}

LRESULT StoreText(Window& window, LPARAM textParameter) {
    window.text = SetTextArgument(textParameter);
    if (!window.IsChild()) CurrentDisplay().SetTitle(window.displayWindow, window.text);
    return TRUE;
}

}  // namespace
}  // namespace platform

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace platform;
    Window* window = FindWindowRecord(hwnd);
    if (!window) return 0;
    switch (message) {
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_ERASEBKGND: return EraseWithClassBrush(hwnd, *window, HDC{wParam});
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_SETTEXT: return StoreText(*window, lParam);
    case WM_GETTEXT: return CopyTextToGetText(wParam, lParam, window->text);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->text.size());
    default: return 0;
    }
}
