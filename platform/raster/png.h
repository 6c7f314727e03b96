// PNG files of surfaces, for screenshots, slides and the golden pictures of tests. Knows nothing of
// windows; leans on libpng's simplified interface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kernel/result.h"
#include "platform/raster/png_facts.h"
#include "platform/raster/surface.h"

namespace platform {

// Writes an 8-bit RGB PNG that records the facts (png_facts.h). The picture goes to a temporary
// file beside the target, which is then renamed over it, so that a failure leaves neither a
// partial file nor a changed target.
Status SavePng(const Surface& surface, const std::string& path, const PngFacts& facts);

// The bytes of the PNG file SavePng would write, for callers that put them somewhere themselves.
Result<std::vector<std::uint8_t>> EncodePng(const Surface& surface, const PngFacts& facts);

// Reads any PNG libpng reads, as opaque pixels (alpha, if any, is composed onto black).
Result<Surface> LoadPng(const std::string& path);

}  // namespace platform
