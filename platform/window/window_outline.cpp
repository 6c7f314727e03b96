// The outline of the screen's windows; see window_outline.h. Reads the window tree, and asks each
// window for its text (WM_GETTEXT), which changes nothing.
#include "platform/window/window_outline.h"

#include "classic/user.h"
#include "platform/window/input_state.h"
#include "platform/window/window_tree.h"

namespace platform {

namespace {

WindowOutline Outline(const Window& window, HWND focus) {
    WindowOutline outline;
    outline.handle = window.handle;
    outline.className = window.windowClass ? window.windowClass->name : std::string();
    // Asked of the window, as a control such as an edit box keeps its text itself.
    const int length = GetWindowTextLength(window.handle);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowText(window.handle, text.data(), static_cast<int>(text.size()))));
    outline.text = text;
    const Window& top = TopLevelOf(window);
    outline.screenRect = ToRECT(WindowRectInSurface(window).Offset(top.rect.left, top.rect.top));
    outline.id = window.IsChild() ? window.id : 0;
    outline.visible = IsShown(window);
    outline.enabled = IsEnabledChain(window);
    outline.focused = window.handle == focus;
    for (const HWND child : window.children) {
        if (const Window* record = FindWindowRecord(child)) {
            outline.children.push_back(Outline(*record, focus));
        }
    }
    return outline;
}

}  // namespace

std::vector<WindowOutline> OutlineTopLevelWindows() {
    std::vector<WindowOutline> outlines;
    const HWND focus = FocusWindow();
    for (const HWND handle : TopLevelOrder()) {
        if (const Window* window = FindWindowRecord(handle)) {
            outlines.push_back(Outline(*window, focus));
        }
    }
    return outlines;
}

}  // namespace platform
