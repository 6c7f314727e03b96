// The window table and the geometry of the tree. A handle's slot never moves while the window
// lives, so a Window* stays good until that window is removed; code that sends messages looks
// the window up again afterwards, since a handler may destroy it.
#include "platform/window/window_tree.h"

#include <algorithm>
#include <cassert>

#include "platform/kernel/slot_table.h"
#include "platform/window/window_state.h"

namespace platform {
namespace {

// 9 slot bits and 6 generation bits keep every window handle below 0x8000; the values above are
// left for handles standing for other programs' windows.
using WindowTable = SlotTable<Window, 9, 6>;

// A plain static, not a ResettableState, so ResetWindowState passes it by.
WindowTable& Table() {
    static WindowTable table;
    return table;
}

// The top-level windows, front to back.
struct Stacking {
    std::vector<HWND> topLevels;
};
// A reset empties this list but removes no record from Table(), so the windows have to be
// destroyed before it.
ResettableState<Stacking> stacking;

}  // namespace

Window* FindWindowRecord(HWND hwnd) {
    if (!hwnd) return nullptr;
    return Table().Find(hwnd.value);
}

// Taken by value and moved on, since a Window owns its surface. Only the table is filled here:
// linking the window into TopLevelOrder or its parent's children is left to the caller.
HWND AddWindowRecord(Window window) {
    const auto handle = Table().Insert(std::move(window));
    if (!handle) return HWND{};
    Window* added = Table().Find(*handle);
    // The handle is known only once the slot is taken, so it is written into the stored record,
    // over whatever the caller had put there.
    added->handle = HWND{*handle};
    return added->handle;
}

// Drops the table entry alone; a handle left in TopLevelOrder or in a parent's children stays
// there and no longer finds a window.
void RemoveWindowRecord(HWND hwnd) { Table().Remove(hwnd.value); }

int WindowRecordCount() { return Table().LiveCount(); }

std::vector<HWND>& TopLevelOrder() { return stacking->topLevels; }

Window* FindByDisplayWindow(DisplayWindowId id) {
    for (HWND hwnd : stacking->topLevels) {
        Window* window = FindWindowRecord(hwnd);
        // A listed handle whose record is already gone is stepped over.
        if (window && window->displayWindow == id) return window;
    }
    return nullptr;
}

Window& TopLevelOf(const Window& window) {
    // Looking the handle up again turns the const argument into the table's own changeable record.
    // A Window that was never added has no handle to find.
    Window* current = FindWindowRecord(window.handle);
    assert(current && "only live windows have a top-level window");
    while (current->IsChild()) {
        Window* parent = FindWindowRecord(current->parent);
        assert(parent && "a live child always has a live parent");
        current = parent;
    }
    return *current;
}

// Climbs from the candidate instead of searching the children, so the cost is the candidate's
// depth. A stale or zero candidate gives false at once.
bool IsSelfOrDescendant(const Window& ancestor, HWND candidate) {
    for (Window* current = FindWindowRecord(candidate); current;
         current = current->IsChild() ? FindWindowRecord(current->parent) : nullptr) {
        if (current->handle == ancestor.handle) return true;
    }
    return false;
}

Rect ClientArea(const Window& window) {
    const int inset = window.HasFrame() ? 1 : 0;
    // The frame takes a pixel on each side: a bordered child of 100 by 20 has a client area of 98
    // by 18, and one a single pixel wide gets 0, not -1.
    const int width = std::max(0, window.rect.Width() - 2 * inset);
    const int height = std::max(0, window.rect.Height() - 2 * inset);
    return {0, 0, width, height};
}

// Calls ClientRectInSurface for the parent, which calls back here, up to the top-level window at
// (0, 0). With a bordered child at (10, 20), its client area starts at (11, 21), and a grandchild
// at (5, 5) lies at (16, 26).
Rect WindowRectInSurface(const Window& window) {
    if (!window.IsChild()) return {0, 0, window.rect.Width(), window.rect.Height()};
    const Window* parent = FindWindowRecord(window.parent);
    assert(parent && "a live child always has a live parent");
    const Rect parentClient = ClientRectInSurface(*parent);
    return window.rect.Offset(parentClient.left, parentClient.top);
}

Rect ClientRectInSurface(const Window& window) {
    const Rect outer = WindowRectInSurface(window);
    const int inset = window.HasFrame() ? 1 : 0;
    return ClientArea(window).Offset(outer.left + inset, outer.top + inset);
}

// Overlapping siblings are not cut out; only ancestors and the surface's edges narrow the result.
Rect ClientClip(const Window& window) {
    Rect clip = ClientRectInSurface(window);
    for (const Window* current = &window; current->IsChild();) {
        current = FindWindowRecord(current->parent);
        clip = clip.Intersect(ClientRectInSurface(*current));
    }
    const Window& top = TopLevelOf(window);
    return clip.Intersect({0, 0, top.rect.Width(), top.rect.Height()});
}

int ClientScreenLeft(const Window& window) {
    const Window& top = TopLevelOf(window);
    // Only the top-level rectangle is in screen pixels: with its left at 200 and the client area
    // at 16 in the surface, the answer is 216.
    return top.rect.left + ClientRectInSurface(window).left;
}

int ClientScreenTop(const Window& window) {
    const Window& top = TopLevelOf(window);
    return top.rect.top + ClientRectInSurface(window).top;
}

bool IsShown(const Window& window) {
    for (const Window* current = &window; current;
         current = current->IsChild() ? FindWindowRecord(current->parent) : nullptr) {
        if (!current->IsVisible()) return false;
    }
    return true;
}

bool IsEnabledChain(const Window& window) {
    for (const Window* current = &window; current;
         current = current->IsChild() ? FindWindowRecord(current->parent) : nullptr) {
        if (!current->IsEnabled()) return false;
    }
    return true;
}

// The casts keep a coordinate only within SHORT's range; FromRECT widens and loses nothing.
RECT ToRECT(const Rect& rect) {
    return {static_cast<SHORT>(rect.left), static_cast<SHORT>(rect.top),
            static_cast<SHORT>(rect.right), static_cast<SHORT>(rect.bottom)};
}

Rect FromRECT(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

}  // namespace platform
