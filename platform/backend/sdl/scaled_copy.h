// Nearest-neighbour enlargement of one rectangle of a surface by a whole factor: each program
// pixel becomes a factor x factor block, so lines and glyphs stay crisp on a dense screen.
// Knows nothing of SDL; the backend hands the result to SDL as a plain block of pixels.
#pragma once

#include <vector>

#include "platform/raster/surface.h"

namespace platform {

// Fills out with area's pixels, enlarged, row after row with no padding: the block is
// area.Width() * factor pixels wide and area.Height() * factor high. area must lie inside the
// surface.
void CopyScaled(const Surface& source, const Rect& area, int factor, std::vector<Pixel>& out);

}  // namespace platform
