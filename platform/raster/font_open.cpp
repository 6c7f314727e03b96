// Font requests and the caches behind them. Recently requested fonts are kept, so that code that
// makes and deletes the same font around every drawing (as the classic programs do) neither asks
// fontconfig again nor renders a glyph twice; glyph caches are shared by every angle of a face at
// one size, and live as long as some font uses them.
#include "platform/raster/font_open.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/raster/font_builtin.h"
#include "platform/raster/font_outline.h"
#include "platform/raster/font_text.h"

namespace platform {

namespace {

// Enough for every font a screen of classic controls and charts uses at once.
constexpr std::size_t FONTS_KEPT = 32;
constexpr int BOLD_WEIGHT = 700;

struct SizedFaceEntry {
    FaceLocation location;  // empty path: the built-in face
    OutlineStyle style;
    std::weak_ptr<GlyphCache> glyphs;
};

std::vector<SizedFaceEntry>& SizedFaces() {
    static std::vector<SizedFaceEntry> entries;
    return entries;
}

std::shared_ptr<GlyphCache> FindSizedFace(const FaceLocation& location, const OutlineStyle& style) {
    auto& entries = SizedFaces();
    std::erase_if(entries, [](const auto& entry) { return entry.glyphs.expired(); });
    for (const auto& entry : entries) {
        if (entry.location == location && entry.style == style) return entry.glyphs.lock();
    }
    return nullptr;
}

void RememberSizedFace(const FaceLocation& location, const OutlineStyle& style,
                       const std::shared_ptr<GlyphCache>& glyphs) {
    SizedFaces().push_back({location, style, glyphs});
}

std::shared_ptr<GlyphCache> OutlineGlyphsFor(const FaceCandidate& candidate,
                                             const OutlineStyle& style) {
    if (auto known = FindSizedFace(candidate.location, style)) return known;
    const FaceResult face = OpenFaceFile(candidate.location);
    if (!face) return nullptr;
    GlyphSourceResult source = MakeOutlineGlyphs(face.Value(), style);
    if (!source) return nullptr;
    auto glyphs = std::make_shared<GlyphCache>(std::move(source.Value()));
    RememberSizedFace(candidate.location, style, glyphs);
    return glyphs;
}

std::shared_ptr<GlyphCache> BuiltinGlyphsFor(int height) {
    const FaceLocation builtin;
    const OutlineStyle style{height, false, false};
    if (auto known = FindSizedFace(builtin, style)) return known;
    auto glyphs = std::make_shared<GlyphCache>(MakeBuiltinGlyphs(height));
    RememberSizedFace(builtin, style, glyphs);
    return glyphs;
}

struct KeptFont {
    FontRequest request;
    std::shared_ptr<const Font> font;
};

std::deque<KeptFont>& KeptFonts() {
    static std::deque<KeptFont> fonts;
    return fonts;
}

}  // namespace

std::shared_ptr<const Font> OpenFontFromCandidates(const FontRequest& request,
                                                   std::span<const FaceCandidate> candidates) {
    // A face that fails to open or scale is passed over for the next: the request asks for the
    // best face that works, not for that file.
    for (const auto& candidate : candidates) {
        const OutlineStyle style{request.height, request.weight >= BOLD_WEIGHT && !candidate.bold,
                                 request.italic && !candidate.italic};
        if (auto glyphs = OutlineGlyphsFor(candidate, style)) {
            return std::make_shared<const TextFont>(std::move(glyphs), request.escapement);
        }
    }
    return std::make_shared<const TextFont>(BuiltinGlyphsFor(request.height), request.escapement);
}

std::shared_ptr<const Font> OpenFont(const FontRequest& request) {
    auto& kept = KeptFonts();
    const auto found = std::find_if(kept.begin(), kept.end(),
                                    [&](const auto& entry) { return entry.request == request; });
    if (found != kept.end()) {
        KeptFont entry = std::move(*found);
        kept.erase(found);
        kept.push_back(std::move(entry));
        return kept.back().font;
    }
    const auto candidates = FindFaceCandidates(request.family, request.weight, request.italic);
    auto font = OpenFontFromCandidates(request, candidates);
    if (kept.size() >= FONTS_KEPT) kept.pop_front();
    kept.push_back({request, font});
    return font;
}

std::shared_ptr<const Font> SystemFont() {
    // Liberation Sans Bold at a 16-pixel cell has the classic system font's ascent 13 and
    // descent 3, and its narrow bold letters are the closest of the installed faces.
    static const auto font = OpenFont({"Liberation Sans", 16, 700, false, 0});
    return font;
}

}  // namespace platform
