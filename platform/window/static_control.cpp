// The "static" control. It paints its own background (the class has no brush), so it looks the
// same whether or not the caller asked for erasing.
#include "platform/window/static_control.h"

#include <string>

#include "classic/gdi.h"
#include "classic/user.h"

namespace platform {
namespace {

// The low four bits of the style hold one type number, not separate flags, so they are compared as
// a whole: a style of 0x50000002 gives type 2.
constexpr DWORD STATIC_TYPE_MASK = 0x000F;

void FillWithWindowColour(HWND hwnd, HDC hdc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(hdc, &client, brush);
    // The brush is made anew for each fill, so without this every repaint would leave one behind.
    DeleteObject(brush);
}

void DrawTextPart(HWND hwnd, HDC hdc, DWORD type) {
    // One more than the length, because GetWindowText also writes a terminating zero. For "abc"
    // the buffer has 4 characters, and the resize to the returned 3 drops the zero again.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    RECT client{};
    GetClientRect(hwnd, &client);
    // SS_LEFT adds no flag, as DrawText aligns to the left by default.
    UINT format = DT_WORDBREAK;
    if (type == SS_CENTER) format |= DT_CENTER;
    if (type == SS_RIGHT) format |= DT_RIGHT;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    // Keeps the background just filled visible between and behind the letters.
    SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, text.c_str(), -1, &client, format);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const DWORD type = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & STATIC_TYPE_MASK;
    switch (message) {
    // wParam carries the context's handle. The 1 reports the background as erased, so
    // BeginWindowPaint leaves fErase at FALSE.
    case WM_ERASEBKGND: FillWithWindowColour(hwnd, HDC{wParam}); return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC hdc = BeginPaint(hwnd, &paint);
        if (hdc) {
            FillWithWindowColour(hwnd, hdc);
            // The other types end with the filled background, which is all that SS_WHITERECT
            // needs.
            if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
                DrawTextPart(hwnd, hdc, type);
        }
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_SETTEXT: {
        // DefWindowProc gets the new text first. The invalidation then leads to a later WM_PAINT,
        // which reads the text back through GetWindowText.
        const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterStaticClass() {
    // Fields not set below stay zero, the background brush among them, which leaves erasing to
    // StaticProc.
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = StaticProc;
    windowClass.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    windowClass.lpszClassName = "static";
    RegisterClass(&windowClass);
}

}  // namespace platform
