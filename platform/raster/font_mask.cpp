// Quarter turns and blending of coverage masks. Turning works on the pixel squares: with y
// downward, a counter-clockwise quarter turn on screen takes the square at (u, v) to (v, -u - 1),
// so a turned text is pixel for pixel the upright text turned.
#include "platform/raster/font_mask.h"

#include <algorithm>
#include <cassert>

namespace platform {

namespace {

std::uint8_t BlendChannel(std::uint8_t under, std::uint8_t over, unsigned opacity) {
    // Rounded to nearest, so that full coverage gives the colour exactly and none leaves the pixel.
    const int difference = int{over} - int{under};
    const int scaled = difference * static_cast<int>(opacity);
    return static_cast<std::uint8_t>(under + (scaled + (scaled >= 0 ? 127 : -127)) / 255);
}

}  // namespace

CoverageMask TurnMask(const CoverageMask& mask, int quarterTurns) {
    assert(quarterTurns >= 0 && quarterTurns < 4 && "a mask turns by 0 to 3 quarter turns");
    if (quarterTurns == 0) return mask;
    CoverageMask turned;
    const bool sideways = quarterTurns % 2 == 1;
    turned.width = sideways ? mask.height : mask.width;
    turned.height = sideways ? mask.width : mask.height;
    switch (quarterTurns) {
    case 1:  // (u, v) -> (v, -u - 1)
        turned.left = mask.top;
        turned.top = -(mask.left + mask.width);
        break;
    case 2:  // (u, v) -> (-u - 1, -v - 1)
        turned.left = -(mask.left + mask.width);
        turned.top = -(mask.top + mask.height);
        break;
    default:  // (u, v) -> (-v - 1, u)
        turned.left = -(mask.top + mask.height);
        turned.top = mask.left;
        break;
    }
    turned.coverage.resize(mask.coverage.size());
    for (int row = 0; row < turned.height; ++row) {
        for (int column = 0; column < turned.width; ++column) {
            int sourceColumn = 0;
            int sourceRow = 0;
            switch (quarterTurns) {
            case 1:
                sourceColumn = mask.width - 1 - row;
                sourceRow = column;
                break;
            case 2:
                sourceColumn = mask.width - 1 - column;
                sourceRow = mask.height - 1 - row;
                break;
            default:
                sourceColumn = row;
                sourceRow = mask.height - 1 - column;
                break;
            }
            turned.coverage[static_cast<std::size_t>(row) * turned.width + column] =
                mask.At(sourceColumn, sourceRow);
        }
    }
    return turned;
}

void BlendMask(Surface& surface, const CoverageMask& mask, int originX, int originY, Pixel color,
               const Rect& clip) {
    if (mask.IsEmpty()) return;
    const Rect placed{originX + mask.left, originY + mask.top, originX + mask.left + mask.width,
                      originY + mask.top + mask.height};
    const Rect visible = placed.Intersect(clip).Intersect(surface.Bounds());
    if (visible.IsEmpty()) return;
    const std::uint8_t red = PixelRed(color);
    const std::uint8_t green = PixelGreen(color);
    const std::uint8_t blue = PixelBlue(color);
    for (int y = visible.top; y < visible.bottom; ++y) {
        auto row = surface.Row(y);
        for (int x = visible.left; x < visible.right; ++x) {
            const unsigned opacity = mask.At(x - placed.left, y - placed.top);
            if (opacity == 0) continue;
            Pixel& pixel = row[static_cast<std::size_t>(x)];
            pixel = opacity == 255 ? (color & 0xFFFFFFu)
                                   : MakePixel(BlendChannel(PixelRed(pixel), red, opacity),
                                               BlendChannel(PixelGreen(pixel), green, opacity),
                                               BlendChannel(PixelBlue(pixel), blue, opacity));
        }
    }
    surface.MarkChanged(visible);
}

}  // namespace platform
