// Creating and destroying windows (see window_lifecycle.h), and the reset that tests start from.
#include "platform/window/window_lifecycle.h"

#include <algorithm>
#include <vector>

#include "classic/user.h"
#include "platform/window/display.h"
#include "platform/window/input_routing.h"
#include "platform/window/input_state.h"
#include "platform/window/message_queue.h"
#include "platform/window/painting.h"
#include "platform/window/pointer_parameters.h"
#include "platform/window/timers.h"
#include "platform/window/window_classes.h"
#include "platform/window/window_contexts.h"
#include "platform/window/window_state.h"
#include "platform/window/window_system.h"
#include "platform/window/window_tree.h"

namespace platform {
namespace {

// Unpainted parts of a new top-level window show the window colour.
constexpr Pixel NEW_SURFACE_FILL = MakePixel(255, 255, 255);

// Flags the whole subtree before the first WM_DESTROY goes out. A handler that then tries to
// create a child in it gets no window from MakeWindow, and a second destroy of any window in it
// returns early in DestroyWindowAndOwned.
void MarkDestroying(Window& window) {
    window.destroying = true;
    for (HWND child : window.children) {
        if (Window* found = FindWindowRecord(child)) MarkDestroying(*found);
    }
}

void SendDestroyMessages(HWND hwnd) {
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // Looked up again because the handler for WM_DESTROY has run in between.
    Window* window = FindWindowRecord(hwnd);
    if (!window) return;
    const std::vector<HWND> children = window->children;
    for (HWND child : children) SendDestroyMessages(child);
}

void FinishDestroying(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return;
    // A copy, because each child's FinishDestroying erases that child from this very list while
    // the loop runs.
    const std::vector<HWND> children = window->children;
    for (HWND child : children) FinishDestroying(child);

    // Timers, input state and queued messages go while the record still exists, and before the
    // window hears its last message.
    KillTimersOf(hwnd);
    ForgetInputStateOf(hwnd);
    ForgetMessagesFor(hwnd);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);

    window = FindWindowRecord(hwnd);
    if (!window) return;
    if (window->IsChild()) {
        if (Window* parent = FindWindowRecord(window->parent)) std::erase(parent->children, hwnd);
    } else {
        std::erase(TopLevelOrder(), hwnd);
        // Has to come before RemoveWindowRecord: the record owns the surface, and contexts still
        // open would be left drawing into freed memory.
        KeepSurfaceForOpenContexts(*window);
        CurrentDisplay().RemoveWindow(window->displayWindow);
    }
    RemoveWindowRecord(hwnd);
}

// Finds direct ownership only; deeper levels follow as each owned window is destroyed in its turn.
// MakeWindow stores top-level windows as owners, so a child's handle yields an empty list.
std::vector<HWND> OwnedBy(HWND owner) {
    std::vector<HWND> owned;
    for (HWND hwnd : TopLevelOrder()) {
        const Window* window = FindWindowRecord(hwnd);
        if (window && window->owner == owner && !window->destroying) owned.push_back(hwnd);
    }
    return owned;
}

}  // namespace

void ResetWindowSystem() {
    // Walks a copy, as each destruction erases from the order. The copy can still name windows
    // that already went with their owner.
    for (HWND hwnd : std::vector<HWND>(TopLevelOrder())) DestroyWindow(hwnd);
    CloseAllWindowContexts();
    ResetWindowState();
}

int LiveWindowCount() { return WindowRecordCount(); }

std::vector<HWND> TopLevelWindows() { return TopLevelOrder(); }

const Surface* WindowSurface(HWND topLevel) {
    const Window* window = FindWindowRecord(topLevel);
    // Null for a child, which draws into its top-level window's surface and has none of its own.
    // The pointer is borrowed and good only while the window keeps its surface.
    return window && !window->IsChild() ? window->surface.get() : nullptr;
}

DisplayWindowId DisplayWindowOf(HWND topLevel) {
    const Window* window = FindWindowRecord(topLevel);
    return window && !window->IsChild() ? window->displayWindow : 0;
}

HWND MakeWindow(std::shared_ptr<const WindowClass> windowClass, const char* className,
                const char* windowName, DWORD style, int x, int y, int width, int height,
                HWND parent, HMENU menu, HINSTANCE instance, void* createParams) {
    Window record;
    record.windowClass = std::move(windowClass);
    // Visibility comes after WM_CREATE, as on the classic platform.
    record.style = style & ~WS_VISIBLE;
    record.text = windowName ? windowName : "";
    // A negative size counts as 0: x = 10 with width = -5 gives left 10 and right 10. The surface
    // below is still made at least 1 by 1.
    record.rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
    const bool child = (style & WS_CHILD) != 0;
    if (child) {
        const Window* parentWindow = FindWindowRecord(parent);
        if (!parentWindow || parentWindow->destroying) return HWND{};
        record.parent = parent;
        // For a child the menu argument carries its identifier, the one GetDlgItem searches for.
        record.id = menu.value;
    } else if (parent) {
        const Window* ownerWindow = FindWindowRecord(parent);
        if (!ownerWindow) return HWND{};
        // Ownership is held between top-level windows, so a message box given a button as its
        // parent is owned by the window around that button.
        record.owner = TopLevelOf(*ownerWindow).handle;
    }

    const HWND hwnd = AddWindowRecord(std::move(record));
    if (!hwnd) return HWND{};
    Window* window = FindWindowRecord(hwnd);
    if (child) {
        FindWindowRecord(parent)->children.push_back(hwnd);
    } else {
        window->surface =
            std::make_unique<Surface>(std::max(1, window->rect.Width()),
                                      std::max(1, window->rect.Height()), NEW_SURFACE_FILL);
        window->displayWindow = CurrentDisplay().AddWindow(window->text, window->rect);
        if (window->owner) {
            CurrentDisplay().SetOwner(window->displayWindow,
                                      FindWindowRecord(window->owner)->displayWindow);
        }
        // A new top-level window starts at the front of the z-order.
        TopLevelOrder().insert(TopLevelOrder().begin(), hwnd);
    }
    StartPainting(*window);

    // Carries the caller's own values: the size before clamping, and the style with WS_VISIBLE
    // still in it although the record lacks it.
    CREATESTRUCT create{};
    create.lpCreateParams = createParams;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.cx = width;
    create.cy = height;
    create.x = x;
    create.y = y;
    create.style = style;
    create.lpszName = windowName;
    create.lpszClass = className;
    LRESULT created = 0;
    {
        // The block keeps the parameter alive just for the length of WM_CREATE, and create
        // outlives it.
        const PointerParameter createParameter(&create);
        created = SendMessage(hwnd, WM_CREATE, 0, createParameter.Value());
    }
    // The WM_CREATE handler may have destroyed the window, so the handle is checked before
    // anything else uses it.
    if (!FindWindowRecord(hwnd)) return HWND{};
    if (created == -1) {
        DestroyWindow(hwnd);
        return HWND{};
    }
    // The record was made without WS_VISIBLE, so ShowOrHide sees a hidden window and invalidates
    // its client area and frame.
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}

void DestroyWindowAndOwned(HWND hwnd) {
    for (HWND owned : OwnedBy(hwnd)) DestroyWindow(owned);

    // Looked up only after the owned windows are gone, since their handlers may have destroyed
    // this window too.
    Window* window = FindWindowRecord(hwnd);
    if (!window || window->destroying) return;
    MarkDestroying(*window);
    // Done while the record still holds the child's place in its parent.
    if (window->IsChild() && window->IsVisible()) InvalidateAreaUnder(*window);
    SendDestroyMessages(hwnd);
    FinishDestroying(hwnd);
}

}  // namespace platform
