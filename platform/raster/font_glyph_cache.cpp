// The per-angle tables live behind unique_ptr so that a reference handed out stays valid while
// later angles are added; only evicting an angle invalidates its masks, and callers hold a mask
// only for the one glyph they are drawing.
#include "platform/raster/font_glyph_cache.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace platform {

GlyphCache::GlyphCache(std::unique_ptr<const GlyphSource> source)
    : source(std::move(source)), metrics(this->source->Metrics()) {}

const Glyph& GlyphCache::Upright(unsigned char character) {
    auto& entry = upright[character];
    if (!entry) entry = source->RenderUpright(character);
    return *entry;
}

GlyphCache::AngleTable& GlyphCache::TableFor(int escapement) {
    auto found = std::find_if(angles.begin(), angles.end(),
                              [&](const auto& table) { return table->escapement == escapement; });
    if (found != angles.end()) return **found;
    if (angles.size() >= ANGLES_KEPT) angles.erase(angles.begin());
    angles.push_back(std::make_unique<AngleTable>());
    angles.back()->escapement = escapement;
    return *angles.back();
}

const CoverageMask& GlyphCache::Turned(unsigned char character, int escapement) {
    assert(escapement >= 0 && escapement < 3600 && "escapement is normalised to 0 to 3599");
    if (escapement == 0) return Upright(character).mask;
    auto& entry = TableFor(escapement).masks[character];
    if (!entry) {
        entry = escapement % 900 == 0 ? TurnMask(Upright(character).mask, escapement / 900)
                                      : source->RenderTurned(character, escapement);
    }
    return *entry;
}

}  // namespace platform
