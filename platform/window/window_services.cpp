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
#include "platform/window/pointer_parameters.h"
#include "platform/window/window_changes.h"
#include "platform/window/window_classes.h"
#include "platform/window/window_tree.h"

BOOL ShowWindow(HWND hwnd, int showCommand) {
    platform::Window* window = platform::FindWindowRecord(hwnd);
    if (!window) return FALSE;
    // Answers the earlier visibility, not success: showing a hidden window gives FALSE, just as an
    // unknown handle does.
    return platform::ShowOrHide(*window, showCommand) ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND hwnd) {
    const platform::Window* window = platform::FindWindowRecord(hwnd);
    // A handle without a record here may belong to a foreign window, so it is tried there before
    // the call fails.
    if (!window) return platform::RaiseForeignWindow(hwnd) ? TRUE : FALSE;
    platform::BringToTop(*window);
    return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    if (!platform::FindWindowRecord(hwnd)) return FALSE;
    // Any nonzero value enables. The answer is whether the window was disabled before, so TRUE
    // does not mean that something changed.
    return platform::SetEnabled(hwnd, enable != FALSE) ? TRUE : FALSE;
}

HWND FindWindow(const char* className, const char* windowName) {
    if (const HWND own = platform::FindOwnTopLevel(className, windowName)) return own;
    // Own windows win over foreign ones. Without a class name the search ends with the program's
    // own windows.
    return className ? platform::FindForeignWindow(className) : HWND{};
}

BOOL IsWindow(HWND hwnd) { return platform::FindWindowRecord(hwnd) ? TRUE : FALSE; }

HWND GetDlgItem(HWND parent, int id) {
    using namespace platform;
    const Window* window = FindWindowRecord(parent);
    if (!window) return HWND{};
    for (HWND child : window->children) {
        const Window* found = FindWindowRecord(child);
        // Looks at direct children only; when two share an identifier, the one created first is
        // found, as MakeWindow appends to the list.
        if (found && found->id == id) return child;
    }
    return HWND{};
}

HWND GetParent(HWND hwnd) {
    const platform::Window* window = platform::FindWindowRecord(hwnd);
    if (!window) return HWND{};
    // A top-level window answers with its owner, which is 0 when it has none.
    return window->IsChild() ? window->parent : window->owner;
}

int GetDlgCtrlID(HWND hwnd) {
    const platform::Window* window = platform::FindWindowRecord(hwnd);
    return window ? window->id : 0;
}

LONG GetWindowLong(HWND hwnd, int index) {
    const platform::Window* window = platform::FindWindowRecord(hwnd);
    // Only the style can be read; other indexes give 0. WS_VISIBLE and WS_DISABLED in it follow
    // later showing and enabling.
    if (!window || index != GWL_STYLE) return 0;
    return static_cast<LONG>(window->style);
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
    // The window's rectangle is relative to the top-level surface, so the top-level position is
    // added: a child at (20, 30) in a window at (100, 50) comes out at (120, 80).
    const Window& top = TopLevelOf(*window);
    *rect = ToRECT(WindowRectInSurface(*window).Offset(top.rect.left, top.rect.top));
    return TRUE;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    // The edges are stored as given, without sorting left and right or top and bottom. Each is
    // narrowed to SHORT, so with 16 bits 40000 would become -25536.
    if (!rect) return FALSE;
    *rect = {static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(right),
             static_cast<SHORT>(bottom)};
    return TRUE;
}

BOOL IsWindowVisible(HWND hwnd) {
    const platform::Window* window = platform::FindWindowRecord(hwnd);
    return window && platform::IsShown(*window) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    const platform::Window* window = platform::FindWindowRecord(hwnd);
    return window && window->IsEnabled() ? TRUE : FALSE;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
    if (!platform::FindWindowRecord(hwnd)) return FALSE;
    // Null text is sent as an empty string, so it clears the text. The result is whatever the
    // window's procedure answers to WM_SETTEXT.
    const platform::PointerParameter parameter(text ? text : "");
    return static_cast<BOOL>(SendMessage(hwnd, WM_SETTEXT, 0, parameter.Value()));
}

int GetWindowText(HWND hwnd, char* buffer, int count) {
    if (!buffer || count <= 0 || !platform::FindWindowRecord(hwnd)) return 0;
    const platform::PointerParameter parameter(buffer);
    // Caps the limit at 65535, so a buffer of 70000 is offered as 65535. Where WPARAM has 16 bits,
    // an uncapped 65536 would wrap to 0.
    const WPARAM limit = static_cast<WPARAM>(std::min(count, 0xFFFF));
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, limit, parameter.Value()));
}

int GetWindowTextLength(HWND hwnd) {
    // The length leaves out the terminating zero; a caller sizing a buffer adds one, as Outline
    // does.
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
