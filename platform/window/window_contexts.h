// The device contexts the window system hands out (GetDC, BeginPaint), with the window each one
// belongs to, and the presenting of what was drawn once a context is given back.
//
// Leans on the GDI layer's OpenContext / CloseContext and on the display's Present. A context
// still open when its top-level window is destroyed keeps that window's surface alive until it is
// released (or the window system is reset), so that it never draws into freed memory and still
// counts as open in the leak checks.
#pragma once

#include "classic/types.h"
#include "platform/raster/surface.h"
#include "platform/window/window_tree.h"

namespace platform {

enum class ContextKind { Common, Paint };

// A context into the window's top-level surface with its origin at the window's client top-left.
HDC OpenWindowContext(const Window& window, const Rect& clip, ContextKind kind);
// Closes a context opened for hwnd with that kind and presents what changed; false otherwise.
bool CloseWindowContext(HWND hwnd, HDC hdc, ContextKind kind);
// Sends what changed in the top-level window's surface to the display.
void PresentChanges(Window& topLevel);
// Called as a top-level window goes: its open contexts keep its surface.
void KeepSurfaceForOpenContexts(Window& topLevel);
void CloseAllWindowContexts();

}  // namespace platform
