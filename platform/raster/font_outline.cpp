// FreeType rendering. Every sized face has its own FT_Size, activated before each glyph, so that
// one open face serves any number of sizes. Light hinting keeps the outlines' shapes, snaps them
// vertically to the pixel grid and rounds advances to whole pixels, which keeps small text crisp
// and widths integer.
#include "platform/raster/font_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <ft2build.h>
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include "platform/raster/font_charset.h"
#include "platform/raster/font_sizing.h"

namespace platform {

namespace {

constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
// The shear of a slanted face: about 12 degrees, as FreeType's own oblique synthesis uses.
constexpr double SLANT = 0x0366A / 65536.0;

struct SizeCloser {
    void operator()(FT_Size size) const { FT_Done_Size(size); }
};

// The design ascent and descent that the face means its cell to hold: the Windows metrics of the
// OS/2 table where present (they bound every glyph), else the horizontal header's.
DesignMetrics DesignMetricsOf(FT_Face face) {
    DesignMetrics design{face->units_per_EM, face->ascender, -face->descender};
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        design.ascent = os2->usWinAscent;
        design.descent = os2->usWinDescent;
    }
    return design;
}

CoverageMask MaskOf(const FT_GlyphSlot slot) {
    const FT_Bitmap& bitmap = slot->bitmap;
    CoverageMask mask;
    mask.left = slot->bitmap_left;
    mask.top = -slot->bitmap_top;
    mask.width = static_cast<int>(bitmap.width);
    mask.height = static_cast<int>(bitmap.rows);
    mask.coverage.resize(static_cast<std::size_t>(mask.width) * mask.height);
    for (int row = 0; row < mask.height; ++row) {
        // A negative pitch means the rows are stored bottom up.
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        if (bitmap.pitch < 0)
            source =
                bitmap.buffer + static_cast<std::ptrdiff_t>(mask.height - 1 - row) * -bitmap.pitch;
        for (int column = 0; column < mask.width; ++column) {
            std::uint8_t value = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                value = (source[column / 8] & (0x80 >> (column % 8))) ? 255 : 0;
            } else {
                const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
                value = static_cast<std::uint8_t>(source[column] * 255 / levels);
            }
            mask.coverage[static_cast<std::size_t>(row) * mask.width + column] = value;
        }
    }
    return mask;
}

// An outlined box a little narrower than the em, for a character the face cannot draw at all.
Glyph MissingGlyph(const SizeChoice& size) {
    Glyph glyph;
    const int height = std::max(2, size.ascent * 2 / 3);
    const int width = std::max(2, size.em / 2);
    glyph.advance = width + std::max(1, size.em / 6);
    glyph.mask = {0, -height, width, height,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0)};
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (row == 0 || row == height - 1 || column == 0 || column == width - 1) {
                glyph.mask.coverage[static_cast<std::size_t>(row) * width + column] = 255;
            }
        }
    }
    return glyph;
}

class OutlineGlyphs final : public GlyphSource {
public:
    OutlineGlyphs(std::shared_ptr<const FaceFile> face, FT_Size size, const SizeChoice& choice,
                  const OutlineStyle& style)
        : face(std::move(face)), size(size), choice(choice), style(style) {}

    FaceMetrics Metrics() const override {
        return {choice.ascent, choice.descent, choice.InternalLeading()};
    }

    Glyph RenderUpright(unsigned char character) const override {
        FT_GlyphSlot slot = Load(character, nullptr);
        if (slot == nullptr) return MissingGlyph(choice);
        Glyph glyph;
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.mask = MaskOf(slot);
        return glyph;
    }

    CoverageMask RenderTurned(unsigned char character, int escapement) const override {
        const double radians = escapement * std::numbers::pi / 1800.0;
        const double cosine = std::cos(radians);
        const double sine = std::sin(radians);
        // FreeType's y runs upward, so a counter-clockwise turn on screen is the usual rotation;
        // a slant is applied before the turn, as part of the same matrix.
        const double shear = style.slanted ? SLANT : 0.0;
        FT_Matrix matrix;
        matrix.xx = static_cast<FT_Fixed>(std::lround(cosine * 65536));
        matrix.xy = static_cast<FT_Fixed>(std::lround((cosine * shear - sine) * 65536));
        matrix.yx = static_cast<FT_Fixed>(std::lround(sine * 65536));
        matrix.yy = static_cast<FT_Fixed>(std::lround((sine * shear + cosine) * 65536));
        FT_GlyphSlot slot = Load(character, &matrix);
        if (slot == nullptr) return MissingGlyph(choice).mask;
        return MaskOf(slot);
    }

private:
    // Loads and renders the glyph into the face's slot; null when the face cannot draw it even
    // as its own missing-glyph shape.
    FT_GlyphSlot Load(unsigned char character, FT_Matrix* matrix) const {
        FT_Face ftFace = face->Face();
        if (FT_Activate_Size(size.get()) != 0) return nullptr;
        FT_Set_Transform(ftFace, matrix, nullptr);
        const FT_UInt index = FT_Get_Char_Index(ftFace, CharacterFromAnsi(character));
        FT_Error error = FT_Load_Glyph(ftFace, index, LOAD_FLAGS);
        if (error != 0 && index != 0) error = FT_Load_Glyph(ftFace, 0, LOAD_FLAGS);
        FT_Set_Transform(ftFace, nullptr, nullptr);
        if (error != 0) return nullptr;
        FT_GlyphSlot slot = ftFace->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (style.slanted && matrix == nullptr) FT_GlyphSlot_Oblique(slot);
            if (style.emboldened) FT_GlyphSlot_Embolden(slot);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
        return slot;
    }

    std::shared_ptr<const FaceFile> face;  // declared first: outlives its size
    std::unique_ptr<FT_SizeRec_, SizeCloser> size;
    SizeChoice choice;
    OutlineStyle style;
};

}  // namespace

GlyphSourceResult MakeOutlineGlyphs(std::shared_ptr<const FaceFile> face,
                                    const OutlineStyle& style) {
    FT_Face ftFace = face->Face();
    const DesignMetrics design = DesignMetricsOf(ftFace);
    if (design.unitsPerEm <= 0) return GlyphSourceResult::Failure("font face has no em square");
    const SizeChoice choice = ChooseSize(design, style.height);

    FT_Size rawSize = nullptr;
    if (FT_New_Size(ftFace, &rawSize) != 0)
        return GlyphSourceResult::Failure("FreeType cannot make another size of the face");
    std::unique_ptr<FT_SizeRec_, SizeCloser> size(rawSize);
    if (FT_Activate_Size(rawSize) != 0 || FT_Set_Char_Size(ftFace, 0, choice.size, 72, 72) != 0) {
        return GlyphSourceResult::Failure("font face cannot be scaled to " +
                                          std::to_string(choice.size / 64.0) + " pixels per em");
    }
    return GlyphSourceResult::Success(
        std::make_unique<OutlineGlyphs>(std::move(face), size.release(), choice, style));
}

}  // namespace platform
