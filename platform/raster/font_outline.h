// Glyphs of a FreeType outline face at one size: hinted, grey anti-aliased, with whole-pixel
// advances, and emboldened or slanted by FreeType when the chosen face lacks the requested
// weight or slant. Knows nothing of caching or layout.
#pragma once

#include <memory>
#include <string>

#include "platform/kernel/result.h"
#include "platform/raster/font_face.h"
#include "platform/raster/font_glyph_cache.h"

namespace platform {

struct OutlineStyle {
    int height = 0;           // as in FontRequest
    bool emboldened = false;  // thicken the outlines: the face is lighter than asked
    bool slanted = false;     // shear the outlines: the face is upright but italic was asked
    friend bool operator==(const OutlineStyle&, const OutlineStyle&) = default;
};

using GlyphSourceResult = Result<std::unique_ptr<const GlyphSource>>;

GlyphSourceResult MakeOutlineGlyphs(std::shared_ptr<const FaceFile> face,
                                    const OutlineStyle& style);

}  // namespace platform
