// A glyph's coverage: one byte per pixel, 0 (untouched) to 255 (fully inked), placed relative to
// the glyph's origin on the baseline, x to the right and y downward in surface pixels. Holds the
// exact quarter turns of a mask and the blending of a mask into a surface; knows nothing of
// FreeType or of how the coverage was made.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster/surface.h"

namespace platform {

struct CoverageMask {
    int left = 0;  // of the mask's first column, from the origin
    int top = 0;   // of the mask's first row, from the origin (negative above the baseline)
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // rows top to bottom, width bytes each

    std::uint8_t At(int column, int row) const {
        return coverage[static_cast<std::size_t>(row) * width + column];
    }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// The mask turned counter-clockwise on screen about its origin by quarterTurns quarter turns
// (0 to 3). Pixels move exactly: nothing is resampled.
CoverageMask TurnMask(const CoverageMask& mask, int quarterTurns);

// Blends the colour into the surface with the mask's coverage as its opacity, the mask's origin
// at (originX, originY). Only pixels inside both the surface and clip change.
void BlendMask(Surface& surface, const CoverageMask& mask, int originX, int originY, Pixel color,
               const Rect& clip);

}  // namespace platform
