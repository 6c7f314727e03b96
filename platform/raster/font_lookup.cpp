// Fontconfig queries. Only the first few matches are kept: past them the ranking has left the
// requested family, and each one kept may cost a file open when the better ones fail.
#include "platform/raster/font_lookup.h"

#include <algorithm>
#include <memory>

#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

// Counts the faces one AddCandidates call adds, so a named family followed by sans-serif yields at
// most six candidates.
constexpr int CANDIDATES_PER_FAMILY = 3;

struct ConfigCloser {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternCloser {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetCloser {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The static keeps ownership, so callers must not destroy the result. A failed load is kept as
// null too, and every later lookup then finds no candidates.
FcConfig* Config() {
    // Loaded once: reading the configuration and the font caches is the slow part of a lookup.
    static const std::unique_ptr<FcConfig, ConfigCloser> config(FcInitLoadConfigAndFonts());
    return config.get();
}

void AddCandidates(std::vector<FaceCandidate>& candidates, const std::string& family, int weight,
                   bool italic) {
    FcConfig* config = Config();
    if (config == nullptr) return;
    std::unique_ptr<FcPattern, PatternCloser> pattern(FcPatternCreate());
    if (!pattern) return;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions must precede the sort: the first applies the configuration's aliases and
    // rules, the second fills in properties still unset.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    // FcTrue trims the list, dropping fonts that add no characters beyond those ranked before
    // them.
    std::unique_ptr<FcFontSet, FontSetCloser> sorted(
        FcFontSort(config, pattern.get(), FcTrue, nullptr, &result));
    if (!sorted) return;
    int kept = 0;
    for (int i = 0; i < sorted->nfont && kept < CANDIDATES_PER_FAMILY; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8* file = nullptr;
        FcBool scalable = FcFalse;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        // Only a face that states it is not scalable is skipped; one without the property stays
        // in.
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable)
            continue;
        // These values stand when the pattern lacks the property.
        int index = 0;
        int faceWeight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &faceWeight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        // Demibold already counts as bold, so a request of weight 700 does not embolden such a
        // face further. Oblique counts as italic in the same way.
        FaceCandidate candidate{{reinterpret_cast<const char*>(file), index},
                                faceWeight >= FC_WEIGHT_DEMIBOLD,
                                slant != FC_SLANT_ROMAN};
        const bool known = std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) {
            return c.location == candidate.location;
        });
        // A face found by an earlier pass does not use up this pass's quota, so the sans-serif
        // pass can still add three new ones.
        if (known) continue;
        candidates.push_back(std::move(candidate));
        ++kept;
    }
}

}  // namespace

std::vector<FaceCandidate> FindFaceCandidates(std::string_view family, int weight, bool italic) {
    std::vector<FaceCandidate> candidates;
    const std::string name = family.empty() ? std::string("sans-serif") : std::string(family);
    AddCandidates(candidates, name, weight, italic);
    if (name != "sans-serif") AddCandidates(candidates, "sans-serif", weight, italic);
    return candidates;
}

}  // namespace platform
