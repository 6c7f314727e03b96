// Which pixels of a present really changed: the window system hands over the block it painted,
// and a repaint often puts back most of what was there (a caret's blink repaints its whole edit
// box to change one column). Only the smallest block holding every pixel that differs from what
// the screen already shows goes to the screen, and nothing when none does. Knows nothing of SDL.
#pragma once

#include "platform/raster/surface.h"

namespace platform {

// The smallest block within area (which must lie inside both surfaces) where now and before
// differ; empty when they are the same there.
Rect ChangedBlock(const Surface& now, const Surface& before, const Rect& area);

}  // namespace platform
