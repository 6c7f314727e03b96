// What a PNG file says about itself besides its pixels, put into the bytes of an encoded file:
// the sRGB colour space (the colours are the screen's, as shown), the resolution (pHYs) at which
// the picture has its intended size, so that a slide or document tool places a picture drawn at
// scale 2 as large as one at scale 1, and tEXt Software and Title. Works on any encoder's output
// (libpng's, Cairo's); decodes no pixels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/kernel/result.h"

namespace platform {

// The resolution of a picture at its intended size: 96 pixels to the inch, the desktop's.
constexpr double PNG_BASE_DOTS_PER_INCH = 96;

struct PngFacts {
    std::string software;  // "grelvian-series 0.1"; Latin-1 text, as the tEXt chunk holds
    std::string title;     // what the picture shows
    double scale = 1;      // picture pixels per intended pixel: pHYs gives 96 * scale per inch
};

// The pixels per metre the pHYs chunk records for a scale, rounded.
std::uint32_t PngPixelsPerMetre(double scale);

// The PNG file's bytes with an sRGB chunk (unless it names a colour space already: sRGB or
// iCCP), a pHYs chunk and tEXt Software and Title right after its header; any pHYs, Software or
// Title it had is replaced. Fails, saying why, for bytes that are not a whole PNG file or facts a
// tEXt chunk cannot hold (an empty text, a NUL).
Result<std::vector<std::uint8_t>> WithPngFacts(std::span<const std::uint8_t> png,
                                               const PngFacts& facts);

}  // namespace platform
