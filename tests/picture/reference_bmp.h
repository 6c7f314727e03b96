// A plain BMP reader written from the file format alone, to say what a picture file shows: the
// 12-byte core header and the 40-byte header and its longer successors, 1 to 8 bits per pixel
// through the colour table, 16 and 32 bits through default or given bit-field masks, 24 bits,
// 4- and 8-bit run-length compression, bottom-up and top-down scan lines, and the bits where
// bfOffBits says they are. It shares nothing with Dib or the platform's bitmap code, so that the
// two can be compared. Reads only inside the file; refuses what it does not cover, with a reason.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "classic/types.h"
#include "platform/raster/surface.h"

namespace picture_test {

struct ReferenceImage {
    int width = 0;
    int height = 0;
    // Rows top to bottom.
    std::vector<platform::Pixel> pixels;
    // False where run-length codes skipped a pixel, which a file leaves undefined.
    std::vector<bool> defined;

    platform::Pixel At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
    bool DefinedAt(int x, int y) const { return defined[static_cast<std::size_t>(y) * width + x]; }
};

struct ReferenceResult {
    std::optional<ReferenceImage> image;
    std::string refusal;
};

// bitsOffset, when given, replaces bfOffBits: a file offset.
ReferenceResult DecodeBmp(std::span<const BYTE> file,
                          std::optional<DWORD> bitsOffset = std::nullopt);

}  // namespace picture_test
