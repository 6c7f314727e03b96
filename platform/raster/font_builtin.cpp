// At scale 1 the face has an em of 8 pixels and a cell of 9 (ascent 7, descent 2); every size is
// a whole multiple, so its boxes stay sharp.
#include "platform/raster/font_builtin.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/font_sizing.h"

namespace platform {

namespace {

constexpr int UNIT_EM = 8;
constexpr int UNIT_ASCENT = 7;
constexpr int UNIT_DESCENT = 2;
constexpr int UNIT_BOX_WIDTH = 4;
constexpr int UNIT_BOX_HEIGHT = 6;
constexpr int UNIT_ADVANCE = 6;
constexpr int UNIT_SPACE_ADVANCE = 3;

// A negative height is measured against the em, a positive one against the whole cell. -12 gives
// 12 / 8 = 1.5, rounded to 2; 16 gives 16 / 9, also 2; 4 rounds to 0 and is raised to 1 so the
// boxes never vanish.
int ScaleFor(int height) {
    if (height == 0) height = DEFAULT_CELL_HEIGHT;
    height = std::clamp(height, -LARGEST_FONT_HEIGHT, LARGEST_FONT_HEIGHT);
    const double units =
        height < 0 ? -height / double{UNIT_EM} : height / double{UNIT_ASCENT + UNIT_DESCENT};
    return std::max(1, static_cast<int>(std::lround(units)));
}

class BuiltinGlyphs final : public GlyphSource {
public:
    explicit BuiltinGlyphs(int scale) : scale(scale) {}

    FaceMetrics Metrics() const override {
        return {UNIT_ASCENT * scale, UNIT_DESCENT * scale,
                (UNIT_ASCENT + UNIT_DESCENT - UNIT_EM) * scale};
    }

    Glyph RenderUpright(unsigned char character) const override {
        Glyph glyph;
        if (character == ' ') {
            glyph.advance = UNIT_SPACE_ADVANCE * scale;
            return glyph;
        }
        glyph.advance = UNIT_ADVANCE * scale;
        const int width = UNIT_BOX_WIDTH * scale;
        const int height = UNIT_BOX_HEIGHT * scale;
        CoverageMask& mask = glyph.mask;
        mask = {scale, -height, width, height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0)};
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                // The walls are one scale thick: at scale 2 the 8 by 12 box fills rows 0, 1, 10
                // and 11 and columns 0, 1, 6 and 7.
                const bool edge = row < scale || row >= height - scale || column < scale ||
                                  column >= width - scale;
                if (edge) mask.coverage[static_cast<std::size_t>(row) * width + column] = 255;
            }
        }
        return glyph;
    }

    // Boxes do not turn by fractions: the nearest quarter turn is drawn.
    CoverageMask RenderTurned(unsigned char character, int escapement) const override {
        // Adding 450 rounds to the nearest quarter: 449 gives 0 and 450 gives 1. The remainder
        // wraps the top of the range, so 3200 gives 4 and then 0.
        const int quarterTurns = ((escapement + 450) / 900) % 4;
        return TurnMask(RenderUpright(character).mask, quarterTurns);
    }

private:
    int scale;
};

}  // namespace

std::unique_ptr<const GlyphSource> MakeBuiltinGlyphs(int height) {
    return std::make_unique<BuiltinGlyphs>(ScaleFor(height));
}

}  // namespace platform
