// Showing and hiding, raising, enabling and finding windows: the logic behind ShowWindow,
// BringWindowToTop, EnableWindow and FindWindow (in window_services.cpp).
#include "platform/window/window_changes.h"

#include <algorithm>
#include <vector>

#include "platform/window/display.h"
#include "platform/window/painting.h"
#include "platform/window/window_classes.h"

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

bool ShowOrHide(Window& window, int showCommand) {
    const bool wasVisible = window.IsVisible();
    const bool show = showCommand != SW_HIDE;
    if (show && !wasVisible) {
        window.style |= WS_VISIBLE;
        InvalidateWindow(window, ClientArea(window), true);
        InvalidateFrame(window);
    } else if (!show && wasVisible) {
        window.style &= ~WS_VISIBLE;
        // What the child covered shows its parent again.
        if (window.IsChild()) InvalidateAreaUnder(window);
    }
    if (!window.IsChild()) CurrentDisplay().Show(window.displayWindow, DisplayShowFor(showCommand));
    return wasVisible;
}

void BringToTop(const Window& window) {
    const Window& top = TopLevelOf(window);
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
}

bool SetEnabled(HWND hwnd, bool enable) {
    Window* window = FindWindowRecord(hwnd);
    const bool wasDisabled = !window->IsEnabled();
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) {
        window->style &= ~WS_DISABLED;
    } else {
        window->style |= WS_DISABLED;
        // A disabled window keeps neither the keyboard nor the mouse.
        if (IsSelfOrDescendant(*window, GetFocus())) SetFocus(HWND{});
        // The focus change sent WM_KILLFOCUS, whose handler may have destroyed the window.
        window = FindWindowRecord(hwnd);
        if (!window) return wasDisabled;
        if (IsSelfOrDescendant(*window, GetCapture())) ReleaseCapture();
    }
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

HWND FindOwnTopLevel(const char* className, const char* windowName) {
    for (HWND hwnd : TopLevelOrder()) {
        const Window* window = FindWindowRecord(hwnd);
        if (!window || window->destroying) continue;
        if (className && !EqualIgnoringCase(window->windowClass->name, className)) continue;
        if (windowName && !EqualIgnoringCase(window->text, windowName)) continue;
        return hwnd;
    }
    return HWND{};
}

}  // namespace platform
