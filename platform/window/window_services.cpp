// The classic services that look windows up, move them in z-order, show, hide, enable them and
// read or change their texts. Texts go through WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH so that
// a control that keeps its own text (the edit box) answers for it.
//
// Windows are never moved or resized after creation: the program never asks for it.
#include <algorithm>
#include <vector>

#include "classic/user.h"
#include "platform/window/display.h"
#include "platform/window/foreign_windows.h"
#include "platform/window/painting.h"
#include "platform/window/pointer_parameters.h"
#include "platform/window/window_classes.h"
#include "platform/window/window_tree.h"

namespace platform {
namespace {

WindowShow DisplayShowFor(int showCommand) {
    switch (showCommand) {
    case SW_HIDE: return WindowShow::Hidden;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: return WindowShow::Minimized;
    default: return WindowShow::Normal;
    }
}

// Whether the top-level window's chain of owners reaches owner.
bool IsOwnedBy(const Window& window, HWND owner) {
    for (const Window* current = FindWindowRecord(window.owner); current;
         current = FindWindowRecord(current->owner)) {
        if (current->handle == owner) return true;
    }
    return false;
}

}  // namespace
}  // namespace platform

BOOL IsWindow(HWND hwnd) { return platform::FindWindowRecord(hwnd) ? TRUE : FALSE; }

HWND GetDlgItem(HWND parent, int id) {
    using namespace platform;
    const Window* window = FindWindowRecord(parent);
    if (!window) return HWND{};
    for (HWND child : window->children) {
        const Window* found = FindWindowRecord(child);
        if (found && found->id == id) return child;
    }
    return HWND{};
}

HWND GetParent(HWND hwnd) {
    const platform::Window* window = platform::FindWindowRecord(hwnd);
    if (!window) return HWND{};
    return window->IsChild() ? window->parent : window->owner;
}

int GetDlgCtrlID(HWND hwnd) {
    const platform::Window* window = platform::FindWindowRecord(hwnd);
    return window ? window->id : 0;
}

LONG GetWindowLong(HWND hwnd, int index) {
    const platform::Window* window = platform::FindWindowRecord(hwnd);
    if (!window || index != GWL_STYLE) return 0;
    return static_cast<LONG>(window->style);
}

HWND FindWindow(const char* className, const char* windowName) {
    using namespace platform;
    for (HWND hwnd : TopLevelOrder()) {
        const Window* window = FindWindowRecord(hwnd);
        if (!window || window->destroying) continue;
        if (className && !EqualIgnoringCase(window->windowClass->name, className)) continue;
        if (windowName && !EqualIgnoringCase(window->text, windowName)) continue;
        return hwnd;
    }
    return className ? FindForeignWindow(className) : HWND{};
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    using namespace platform;
    const Window* window = FindWindowRecord(hwnd);
    if (!window || !rect) return FALSE;
    *rect = ToRECT(ClientArea(*window));
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    using namespace platform;
    const Window* window = FindWindowRecord(hwnd);
    if (!window || !rect) return FALSE;
    const Window& top = TopLevelOf(*window);
    *rect = ToRECT(WindowRectInSurface(*window).Offset(top.rect.left, top.rect.top));
    return TRUE;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    *rect = {static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(right),
             static_cast<SHORT>(bottom)};
    return TRUE;
}

BOOL ShowWindow(HWND hwnd, int showCommand) {
    using namespace platform;
    Window* window = FindWindowRecord(hwnd);
    if (!window) return FALSE;
    const bool wasVisible = window->IsVisible();
    const bool show = showCommand != SW_HIDE;
    if (show && !wasVisible) {
        window->style |= WS_VISIBLE;
        InvalidateWindow(*window, ClientArea(*window), true);
        InvalidateFrame(*window);
    } else if (!show && wasVisible) {
        window->style &= ~WS_VISIBLE;
        // What the child covered shows its parent again.
        if (window->IsChild()) InvalidateAreaUnder(*window);
    }
    if (!window->IsChild())
        CurrentDisplay().Show(window->displayWindow, DisplayShowFor(showCommand));
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    const platform::Window* window = platform::FindWindowRecord(hwnd);
    return window && platform::IsShown(*window) ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND hwnd) {
    using namespace platform;
    Window* window = FindWindowRecord(hwnd);
    if (!window) return RaiseForeignWindow(hwnd) ? TRUE : FALSE;
    Window& top = TopLevelOf(*window);
    auto& order = TopLevelOrder();
    // The windows it owns come up with it and stay above it, in their own order: a message box
    // must never end up behind the window it belongs to, which it keeps disabled.
    std::vector<HWND> owned;
    for (HWND other : order) {
        const Window* record = FindWindowRecord(other);
        if (record && IsOwnedBy(*record, top.handle)) owned.push_back(other);
    }
    std::erase_if(order, [&](HWND other) {
        return other == top.handle || std::find(owned.begin(), owned.end(), other) != owned.end();
    });
    order.insert(order.begin(), top.handle);
    order.insert(order.begin(), owned.begin(), owned.end());
    CurrentDisplay().Raise(top.displayWindow);
    for (auto other = owned.rbegin(); other != owned.rend(); ++other) {
        CurrentDisplay().Raise(FindWindowRecord(*other)->displayWindow);
    }
    return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    using namespace platform;
    Window* window = FindWindowRecord(hwnd);
    if (!window) return FALSE;
    const bool wasDisabled = !window->IsEnabled();
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable) {
        window->style &= ~WS_DISABLED;
    } else {
        window->style |= WS_DISABLED;
        // A disabled window keeps neither the keyboard nor the mouse.
        if (IsSelfOrDescendant(*window, GetFocus())) SetFocus(HWND{});
        // The focus change sent WM_KILLFOCUS, whose handler may have destroyed the window.
        window = FindWindowRecord(hwnd);
        if (!window) return wasDisabled ? TRUE : FALSE;
        if (IsSelfOrDescendant(*window, GetCapture())) ReleaseCapture();
    }
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    const platform::Window* window = platform::FindWindowRecord(hwnd);
    return window && window->IsEnabled() ? TRUE : FALSE;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
    if (!platform::FindWindowRecord(hwnd)) return FALSE;
    const platform::PointerParameter parameter(text ? text : "");
    return static_cast<BOOL>(SendMessage(hwnd, WM_SETTEXT, 0, parameter.Value()));
}

int GetWindowText(HWND hwnd, char* buffer, int count) {
    if (!buffer || count <= 0 || !platform::FindWindowRecord(hwnd)) return 0;
    const platform::PointerParameter parameter(buffer);
    const WPARAM limit = static_cast<WPARAM>(std::min(count, 0xFFFF));
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, limit, parameter.Value()));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
