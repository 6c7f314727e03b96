// Test helper: a surface as rows of text, '#' where a pixel has the ink colour and '.' elsewhere,
// so that an expected picture can be written out as it looks.
#pragma once

#include <string>

#include "platform/raster/surface.h"

namespace platform {

inline std::string Picture(const Surface& surface, Pixel ink) {
    std::string text;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) text += surface.At(x, y) == ink ? '#' : '.';
        text += '\n';
    }
    return text;
}

}  // namespace platform
