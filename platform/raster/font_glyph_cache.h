// Glyphs of one face at one size, made on first use and kept per angle, so that warm text renders
// nothing anew. A glyph source (FreeType or the built-in face) makes them; the cache only keeps
// them. Text is one byte per character, so a table of 256 entries per angle holds every glyph.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/raster/font_mask.h"

namespace platform {

struct Glyph {
    int advance = 0;    // whole pixels along the baseline
    CoverageMask mask;  // upright
};

// Whole-pixel vertical metrics of a sized face.
struct FaceMetrics {
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual FaceMetrics Metrics() const = 0;
    virtual Glyph RenderUpright(unsigned char character) const = 0;
    // The glyph turned by an escapement (tenths of a degree, counter-clockwise, 1 to 3599) that is
    // not a quarter turn, its mask placed relative to the turned origin.
    virtual CoverageMask RenderTurned(unsigned char character, int escapement) const = 0;
};

class GlyphCache {
public:
    explicit GlyphCache(std::unique_ptr<const GlyphSource> source);

    FaceMetrics Metrics() const { return metrics; }
    const Glyph& Upright(unsigned char character);
    // escapement in 0 to 3599: quarter turns are the upright masks turned exactly.
    const CoverageMask& Turned(unsigned char character, int escapement);

private:
    struct AngleTable {
        int escapement = 0;
        std::array<std::optional<CoverageMask>, 256> masks;
    };
    // Only a few angles are kept; the least recently added one goes first.
    static constexpr std::size_t ANGLES_KEPT = 8;

    AngleTable& TableFor(int escapement);

    std::unique_ptr<const GlyphSource> source;
    FaceMetrics metrics;
    std::array<std::optional<Glyph>, 256> upright;
    std::vector<std::unique_ptr<AngleTable>> angles;
};

}  // namespace platform
