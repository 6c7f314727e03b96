// The classic painting services: invalidating and validating, UpdateWindow, BeginPaint and
// EndPaint, GetDC and ReleaseDC. What is left to paint, and how, is painting.cpp's.
#include "classic/user.h"
#include "platform/window/painting.h"
#include "platform/window/window_contexts.h"
#include "platform/window/window_tree.h"

using platform::FindWindowRecord;
using platform::Window;

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    // With no window, rect and erase are ignored.
    if (!hwnd) {
        platform::InvalidateEveryWindow();
        return;
    }
    Window* window = FindWindowRecord(hwnd);
    if (!window) return;
    // The rectangle is in client pixels; a null one stands for the whole client area.
    platform::InvalidateWindow(*window, rect ? platform::FromRECT(*rect) : ClientArea(*window),
                               erase != FALSE);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return;
    const platform::Rect area = rect ? platform::FromRECT(*rect) : platform::Rect{};
    // Null has to stay null here: an empty rectangle would overlap nothing and validate nothing,
    // while null validates everything.
    platform::ValidateWindow(*window, rect ? &area : nullptr);
}

void UpdateWindow(HWND hwnd) { platform::UpdateWindowTree(hwnd); }

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    Window* window = FindWindowRecord(hwnd);
    // Returning here leaves the invalid area as it was, so WM_PAINT stays due for an existing
    // window.
    if (!window || !paint) return HDC{};
    return platform::BeginWindowPaint(*window, *paint);
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    // Nothing is validated at this point; BeginPaint did that already, and what was invalidated
    // since then remains to be painted.
    if (!paint) return;
    platform::CloseWindowContext(hwnd, paint->hdc, platform::ContextKind::Paint);
}

HDC GetDC(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return HDC{};
    // Clipped to the whole visible client area, not to the invalid part, and the pending paint
    // request is not taken.
    return platform::OpenWindowContext(*window, ClientClip(*window), platform::ContextKind::Common);
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    return platform::CloseWindowContext(hwnd, hdc, platform::ContextKind::Common) ? 1 : 0;
}
