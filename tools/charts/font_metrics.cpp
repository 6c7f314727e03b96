// Reading the advances from the faces' horizontal metrics in font units, without scaling or
// hinting, so that widths are whole numbers of font units times the size over the em.
#include "tools/charts/font_metrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <cstdlib>
#include <memory>
#include <string>

#ifdef __EMSCRIPTEN__
// The page links FreeType statically: started with the TrueType driver alone, FreeType brings no
// other font driver into the page's module, where they would be two thirds of its code.
extern "C" const FT_Module_Class sfnt_module_class;
extern "C" const FT_Module_Class tt_driver_class;
#endif

namespace {

#ifdef __EMSCRIPTEN__
// FreeType passes sizes as long and takes a null return as out of memory, so malloc's result can
// be handed on unchanged.
void* Allocate(FT_Memory, long size) { return std::malloc(static_cast<std::size_t>(size)); }
void Free(FT_Memory, void* block) { std::free(block); }
void* Reallocate(FT_Memory, long, long size, void* block) {
    return std::realloc(block, static_cast<std::size_t>(size));
}

// The memory record lives as long as the library it serves.
FT_Error StartFreeType(FT_MemoryRec_& memory, FT_Library* library) {
    // The first member is FreeType's user pointer, which these callbacks do not need; the other
    // three must stand in the order allocate, free, reallocate.
    memory = {nullptr, Allocate, Free, Reallocate};
    if (const FT_Error error = FT_New_Library(&memory, library)) return error;
    // The TrueType driver relies on the sfnt module to read a font's tables, so both are added. If
    // either fails, the library already exists and is released here, because the caller takes
    // ownership only on success.
    for (const FT_Module_Class* module : {&sfnt_module_class, &tt_driver_class}) {
        if (const FT_Error error = FT_Add_Module(*library, module)) {
            FT_Done_Library(*library);
            return error;
        }
    }
    return 0;
}
// FT_Done_FreeType would also release the memory record, which here belongs to the caller, so only
// the library is closed.
void EndFreeType(FT_Library library) { FT_Done_Library(library); }
#else
// FT_Init_FreeType makes its own memory manager, so the record goes unused; the parameter keeps
// the call in Read the same on both platforms.
FT_Error StartFreeType(FT_MemoryRec_&, FT_Library* library) { return FT_Init_FreeType(library); }
void EndFreeType(FT_Library library) { FT_Done_FreeType(library); }
#endif

struct LibraryCloser {
    void operator()(FT_Library library) const { EndFreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// With FT_LOAD_NO_SCALE the advance is in font units rather than 26.6 fixed-point pixels. A glyph
// that fails to load counts as zero wide instead of failing the whole read.
int Advance(FT_Face face, FT_UInt glyph) {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return 0;
    return static_cast<int>(face->glyph->advance.x);
}

}  // namespace

platform::Result<FontMetrics> FontMetrics::Read(std::string_view regular, std::string_view bold) {
    // Declared before the library's owner so that it is destroyed after it: closing the library
    // may still free blocks through this record.
    FT_MemoryRec_ memory{};
    FT_Library raw = nullptr;
    if (StartFreeType(memory, &raw) != 0)
        return platform::Result<FontMetrics>::Failure("FreeType cannot start");
    const std::unique_ptr<FT_LibraryRec_, LibraryCloser> library(raw);
    FontMetrics metrics;
    const std::string_view files[] = {regular, bold};
    for (std::size_t weight = 0; weight < 2; ++weight) {
        FT_Face openedFace = nullptr;
        // FreeType reads from these bytes without copying them, so they must stay alive until the
        // face is closed at the end of this turn of the loop.
        if (FT_New_Memory_Face(library.get(),
                               reinterpret_cast<const FT_Byte*>(files[weight].data()),
                               static_cast<FT_Long>(files[weight].size()), 0, &openedFace) != 0 ||
            !FT_IS_SCALABLE(openedFace)) {
            // A face that opened but is not scalable has no owner yet, so it is closed by hand
            // before returning.
            if (openedFace) FT_Done_Face(openedFace);
            return platform::Result<FontMetrics>::Failure(
                std::string("the ") + (weight == 0 ? "regular" : "bold") +
                " font is not a scalable font FreeType can read");
        }
        // Declared inside the loop, after the library's owner, so each face is closed before the
        // library on every path out.
        const std::unique_ptr<FT_FaceRec_, FaceCloser> face(openedFace);
        Face& out = metrics.faces[weight];
        out.unitsPerEm = face->units_per_EM;
        out.ascender = face->ascender;
        out.missingAdvance = Advance(face.get(), 0);
        // Latin-1 codes equal the first 256 Unicode code points, so the index can be looked up
        // directly as a character code. Glyph 0 means the face lacks the character.
        for (FT_ULong code = 0; code < out.advances.size(); ++code) {
            const FT_UInt glyph = FT_Get_Char_Index(face.get(), code);
            out.advances[code] = glyph == 0 ? out.missingAdvance : Advance(face.get(), glyph);
        }
    }
    return platform::Result<FontMetrics>::Success(metrics);
}

double FontMetrics::Width(std::string_view text, double size, Weight weight) const {
    const Face& face = faces[weight == Weight::BOLD ? 1 : 0];
    long units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        unsigned code = lead;
        std::size_t length = 1;
        if (lead >= 0x80) {
            // A sequence of 2 to 4 bytes; only two-byte ones can be Latin-1.
            length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            // For "é", bytes C3 A9, this gives (0x03 << 6) | 0x29 = 0xE9. Longer sequences, and a
            // lead byte that ends the text, become 0x100, the first code past the table, and so
            // take the missing glyph's advance.
            code = length == 2 && at + 1 < text.size()
                       ? ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[at + 1]) & 0x3Fu)
                       : 0x100;
        }
        units += code < face.advances.size() ? face.advances[code] : face.missingAdvance;
        // A sequence cut short may carry the position past the end of the text; the loop's
        // condition then simply stops.
        at += length;
    }
    // Advances are summed as whole units and scaled once, so no rounding builds up along the text.
    // For example, 1000 units at size 16 with 2048 units per em are 7.8125 pixels.
    return static_cast<double>(units) * size / face.unitsPerEm;
}

double FontMetrics::Ascent(double size, Weight weight) const {
    const Face& face = faces[weight == Weight::BOLD ? 1 : 0];
    return face.ascender * size / face.unitsPerEm;
}
