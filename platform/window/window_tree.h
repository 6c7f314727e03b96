// The windows that exist: the table their handles index, the tree they form (top-level windows
// front to back, each window's children in creation order) and where each one lies in its
// top-level window's surface.
//
// Leans on the kernel's slot table for stale-handle detection and on the raster surface. It sends
// no messages and draws nothing; creation, destruction and painting live in their own files.
//
// Coordinates: a top-level window's rectangle is in screen pixels, a child's in its parent's
// client pixels; "surface" coordinates are pixels of the top-level window's surface, whose
// origin is the top-level window's top-left corner.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "classic/user.h"
#include "platform/raster/surface.h"
#include "platform/window/display.h"
#include "platform/window/window_classes.h"

namespace platform {

// What is left to paint of one window: the invalid area in client pixels (empty when nothing is
// to be painted), whether its background is to be erased first, and whether the frame of a
// bordered child is to be drawn again. Only painting.cpp changes it (through its Painting class),
// so that the update region has one keeper; everyone else reads it.
class PaintState {
public:
    const Rect& Invalid() const { return invalid; }
    bool ErasePending() const { return erasePending; }
    bool FrameInvalid() const { return frameInvalid; }
    bool NeedsPaint() const { return !invalid.IsEmpty() || frameInvalid; }

private:
    friend class Painting;
    Rect invalid;
    bool erasePending = false;
    bool frameInvalid = false;
};

struct Window {
    HWND handle;
    std::shared_ptr<const WindowClass> windowClass;
    DWORD style = 0;  // WS_VISIBLE and WS_DISABLED always tell the current state
    std::string text;
    Rect rect;
    HWND parent;                 // children only
    HWND owner;                  // top-level windows only; may be 0
    int id = 0;                  // children only
    std::vector<HWND> children;  // later ones lie above earlier ones
    bool destroying = false;

    PaintState paint;

    // Top-level windows only.
    std::unique_ptr<Surface> surface;
    DisplayWindowId displayWindow = 0;

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool HasFrame() const { return IsChild() && (style & WS_BORDER) != 0; }
    bool IsVisible() const { return (style & WS_VISIBLE) != 0; }
    bool IsEnabled() const { return (style & WS_DISABLED) == 0; }
};

// Null for 0, a stale handle or a handle that never named a window.
Window* FindWindowRecord(HWND hwnd);
// The new window's handle, 0 when the table is full.
HWND AddWindowRecord(Window window);
void RemoveWindowRecord(HWND hwnd);
int WindowRecordCount();
// Front to back.
std::vector<HWND>& TopLevelOrder();
Window* FindByDisplayWindow(DisplayWindowId id);

Window& TopLevelOf(const Window& window);
// True when the window is the ancestor or the window itself.
bool IsSelfOrDescendant(const Window& ancestor, HWND candidate);
// The client area in its own pixels: (0, 0, width, height), less the frame of a bordered child.
Rect ClientArea(const Window& window);
// Where the window and its client area lie in the top-level surface.
Rect WindowRectInSurface(const Window& window);
Rect ClientRectInSurface(const Window& window);
// The client area in the surface clipped by every ancestor's client area: what drawing into the
// window may touch.
Rect ClientClip(const Window& window);
// Screen pixels of the client area's top-left corner.
int ClientScreenLeft(const Window& window);
int ClientScreenTop(const Window& window);
// Visible itself and all its ancestors.
bool IsShown(const Window& window);
// Enabled itself and all its ancestors.
bool IsEnabledChain(const Window& window);

RECT ToRECT(const Rect& rect);
Rect FromRECT(const RECT& rect);

}  // namespace platform
