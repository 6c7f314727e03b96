// Matching the faces with fontconfig, reading their files for the metrics and making Cairo faces
// of the same matches.
#include "tools/compare/liberation_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Asks fontconfig for the two faces, reads the matched files for metrics, and makes Cairo faces
// from the same patterns, so that measuring and drawing use the same fonts. Find runs these steps
// in turn and returns either a reason for failure or an object owning both faces. The patterns are
// only needed inside Find, while the faces last until the destructor.
struct Match {
    std::string file;
    FcPattern* pattern = nullptr;
};

// The caller must destroy the pattern. The file stays empty when nothing matches or the match
// names no file.
Match Matched(const char* name) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    Match match;
    match.pattern = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    FcChar8* file = nullptr;
    // The string belongs to the pattern, so it is copied while the pattern is alive.
    if (match.pattern && FcPatternGetString(match.pattern, FC_FILE, 0, &file) == FcResultMatch)
        match.file = reinterpret_cast<const char*>(file);
    return match;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in ? bytes.str() : std::string();
}

}  // namespace

platform::Result<std::unique_ptr<LiberationFonts>> LiberationFonts::Find() {
    using Found = platform::Result<std::unique_ptr<LiberationFonts>>;
    Match regular = Matched("Liberation Sans");
    Match bold = Matched("Liberation Sans:bold");
    // Runs once on each way out below; either pattern may be null when its match failed.
    auto release = [&] {
        for (FcPattern* pattern : {regular.pattern, bold.pattern})
            if (pattern) FcPatternDestroy(pattern);
    };
    if (regular.file.empty() || bold.file.empty()) {
        release();
        return Found::Failure("fontconfig finds no file for Liberation Sans");
    }
    auto metrics = FontMetrics::Read(Contents(regular.file), Contents(bold.file));
    if (!metrics) {
        release();
        return Found::Failure(regular.file + " or " + bold.file + ": " + metrics.Reason());
    }
    cairo_font_face_t* regularFace = cairo_ft_font_face_create_for_pattern(regular.pattern);
    cairo_font_face_t* boldFace = cairo_ft_font_face_create_for_pattern(bold.pattern);
    // The Cairo faces keep what they need of the patterns, so these can go now.
    release();
    return Found::Success(
        std::make_unique<LiberationFonts>(std::move(metrics.Value()), regularFace, boldFace));
}

LiberationFonts::~LiberationFonts() {
    // The order matters: faces first, then Cairo's caches, and fontconfig last, since Cairo's font
    // objects hold fontconfig patterns.
    cairo_font_face_destroy(regular);
    cairo_font_face_destroy(bold);
    // Cairo's and fontconfig's caches too, so that a leak checker sees nothing left over.
    cairo_debug_reset_static_data();
    FcFini();
}
