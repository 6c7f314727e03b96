// What is left to paint and how painting is made: invalid areas, the order in which windows are
// painted (parents before children), and the frame of bordered children.
//
// Leans on the window tree and on the GDI layer for drawing. Invalid areas are kept as one
// rectangle per window, the bounding box of everything invalidated: painting a little more than
// needed is harmless, painting less would leave stale pixels.
#pragma once

#include "platform/raster/surface.h"
#include "platform/window/message_queue.h"
#include "platform/window/window_tree.h"

namespace platform {

// Area in the window's client pixels; the children under it become invalid too, because a
// parent's drawing is not clipped by its children and so overdraws them.
void InvalidateWindow(Window& window, const Rect& area, bool erase);
// The parent's area under a child (the child's whole rectangle), e.g. when the child is hidden.
void InvalidateAreaUnder(const Window& child);
bool NeedsPaint(const Window& window);
// The first window, parents before children, that is shown and has something to paint.
Window* NextWindowToPaint(const MessageFilter& filter);

}  // namespace platform
