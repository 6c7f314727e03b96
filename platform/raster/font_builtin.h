// The face of last resort, for a machine where no font file can be opened: every character but
// the space is a hollow box of the size a letter would have, so text still measures and lays out
// sanely and shows where it stands. Needs no file and no FreeType.
#pragma once

#include <memory>

#include "platform/raster/font_glyph_cache.h"

namespace platform {

// height as in FontRequest; the face is drawn at the whole-number scale nearest to it.
std::unique_ptr<const GlyphSource> MakeBuiltinGlyphs(int height);

}  // namespace platform
