// How a font request becomes a font: the first candidate face that opens and scales, or the
// built-in face when none does. Declared apart from OpenFont so that the fallback is tested with
// candidates that cannot open.
#pragma once

#include <memory>
#include <span>

#include "platform/raster/font.h"
#include "platform/raster/font_lookup.h"

namespace platform {

std::shared_ptr<const Font> OpenFontFromCandidates(const FontRequest& request,
                                                   std::span<const FaceCandidate> candidates);

}  // namespace platform
