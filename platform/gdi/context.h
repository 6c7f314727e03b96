// How the window system hands out device contexts: a context draws into one surface, with its
// logical origin at a surface point and everything clipped to a surface rectangle. The classic
// GDI functions work on such contexts; GetDC, BeginPaint and the controls obtain them here.
#pragma once

#include "classic/types.h"
#include "platform/raster/surface.h"

namespace platform {

// A new context with the defaults of a freshly obtained one: MM_TEXT, black pen, white brush,
// black text on an opaque white background, the system font, no justification, the default
// palette. The surface must outlive the context.
HDC OpenContext(Surface& surface, int originX, int originY, const Rect& clip);
// Releases the context; objects selected into it are no longer selected (nothing is deleted).
void CloseContext(HDC hdc);
// The surface a context draws into, or null for a bad handle.
Surface* ContextSurface(HDC hdc);
// Narrows a context's clip (surface pixels), e.g. to a window's invalid area during painting.
void SetContextClip(HDC hdc, const Rect& clip);

// Live counts, so that a leak is a failing test: contexts open, and drawing objects that are not
// stock objects (pens, brushes, fonts, palettes).
int LiveContextCount();
int LiveObjectCount();

}  // namespace platform
