// A font as the drawing code sees it: a glyph cache shared by every font of the same face and
// size, and the angle of this font. Lays text out along the turned baseline and blends it into a
// surface; knows nothing of where the glyphs come from.
#pragma once

#include <memory>

#include "platform/raster/font.h"
#include "platform/raster/font_glyph_cache.h"

namespace platform {

class TextFont final : public Font {
public:
    TextFont(std::shared_ptr<GlyphCache> glyphs, int escapement);

    TextSize Measure(std::string_view text) const override;
    int Ascent() const override { return metrics.ascent; }
    int Descent() const override { return metrics.descent; }
    int InternalLeading() const override { return metrics.internalLeading; }
    void Draw(Surface& surface, int x, int y, std::string_view text, Pixel color, const Rect& clip,
              int extraPerSpace = 0) const override;
    void FillCell(Surface& surface, int x, int y, std::string_view text, Pixel color,
                  const Rect& clip, int extraPerSpace = 0) const override;

private:
    struct Offset {
        int x = 0;
        int y = 0;
    };
    // A point given along the unturned baseline (u) and down the unturned cell (v), turned.
    Offset Turn(int u, int v) const;

    std::shared_ptr<GlyphCache> glyphs;  // its glyphs are made on first use, hence not const
    FaceMetrics metrics;
    int escapement;  // 0 to 3599
};

}  // namespace platform
