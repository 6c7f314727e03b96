// What is left to paint and how painting is made: invalid areas, the order in which windows are
// painted (parents before children), and the frame of bordered children. The one keeper of every
// window's PaintState; the classic services are in painting_services.cpp.
//
// Leans on the window tree and on the GDI layer for drawing. Invalid areas are kept as one
// rectangle per window, the bounding box of everything invalidated: painting a little more than
// needed is harmless, painting less would leave stale pixels.
#pragma once

#include "platform/raster/surface.h"
#include "platform/window/message_queue.h"
#include "platform/window/window_tree.h"

namespace platform {

// A new window: all of its client area to paint, background and frame included.
void StartPainting(Window& window);
// Area in the window's client pixels; the children under it become invalid too, because a
// parent's drawing is not clipped by its children and so overdraws them.
void InvalidateWindow(Window& window, const Rect& area, bool erase);
// The frame of a bordered child is to be drawn again (it was hidden); nothing for other windows.
void InvalidateFrame(Window& window);
// What BeginPaint paints: the invalid area and whether to erase it first. Nothing is left to
// paint afterwards.
struct PaintRequest {
    Rect area;
    bool erase = false;
};
PaintRequest TakePaintRequest(Window& window);
// ValidateRect: the area (all when null) needs no painting any more; once nothing is invalid,
// neither erasing nor the frame is pending either.
void ValidateWindow(Window& window, const Rect* area);
// The parent's area under a child (the child's whole rectangle), e.g. when the child is hidden.
void InvalidateAreaUnder(const Window& child);
bool NeedsPaint(const Window& window);
// The first window, parents before children, that is shown and has something to paint.
Window* NextWindowToPaint(const MessageFilter& filter);

// InvalidateRect with no window: every window, all of it, background included.
void InvalidateEveryWindow();
// UpdateWindow: WM_PAINT now to the window if it is shown and has something to paint, then to its
// children in the same way.
void UpdateWindowTree(HWND hwnd);
// BeginPaint: the bordered child's frame, the paint context clipped to what was invalid, and
// WM_ERASEBKGND when the background is to be erased. Nothing is left to paint afterwards.
HDC BeginWindowPaint(Window& window, PAINTSTRUCT& paint);

}  // namespace platform
