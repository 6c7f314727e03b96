// Cairo surfaces for the two formats, written into memory, and the fonts.
#include "tools/compare/canvas.h"

#include <cairo-ft.h>
#include <cairo-svg.h>
#include <fontconfig/fontconfig.h>

namespace {

// Renders a picture into a string of PNG or SVG bytes and sets up the fonts for its text.
// RenderPicture makes a surface, hands a context on it to the caller's draw function and collects
// the encoded file through AppendBytes, whose closure is the string being filled. UseFont chooses
// between the two faces that Faces holds for the process; it has to come before TextWidth, which
// measures in whatever font the context has at that moment.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The face fontconfig picks for the pattern, made once and kept for the process.
cairo_font_face_t* MatchedFace(const char* pattern) {
    // Both substitutions have to run before the match, which works from the aliases and defaults
    // they fill in. Fontconfig returns the nearest font, so another family can come back where the
    // named one is not installed. On null, UseFont falls back on Cairo's own font selection.
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    cairo_font_face_t* face = found ? cairo_ft_font_face_create_for_pattern(found) : nullptr;
    // The face holds its own reference to the pattern, so this one can be given up.
    if (found) FcPatternDestroy(found);
    return face;
}

std::string Failure(cairo_status_t status) { return cairo_status_to_string(status); }

// The two faces, matched on first use and released at exit with Cairo's and fontconfig's caches,
// so that a leak checker sees nothing left over.
class Faces {
public:
    Faces() : regular(MatchedFace("Liberation Sans")), bold(MatchedFace("Liberation Sans:bold")) {}
    ~Faces() {
        for (cairo_font_face_t* face : {regular, bold}) {
            if (face) cairo_font_face_destroy(face);
        }
        // Comes after the faces are released, since Cairo's caches must have no users left, and
        // before FcFini, since Cairo's font data refers to fontconfig patterns.
        cairo_debug_reset_static_data();
        FcFini();
    }
    // A copy would release the same two faces a second time.
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;

    cairo_font_face_t* const regular;
    cairo_font_face_t* const bold;
};

}  // namespace

PictureFormat FormatOfName(const std::string& name) {
    if (name.size() >= 4) {
        std::string end = name.substr(name.size() - 4);
        for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (end == ".svg") return PictureFormat::SVG;
    }
    return PictureFormat::PNG;
}

platform::Result<std::string> RenderPicture(PictureFormat format, int width, int height,
                                            const std::function<void(cairo_t*)>& draw) {
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    if (format == PictureFormat::SVG) {
        surface = cairo_svg_surface_create_for_stream(AppendBytes, &bytes, width, height);
        // Pixels rather than points, so that the picture is width x height wherever it is shown.
        cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    } else {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    }
    // A surface that could not be made needs no check here: Cairo then returns a context already
    // in an error state, and the status read after drawing reports it.
    cairo_t* cairo = cairo_create(surface);
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_GRAY);
    draw(cairo);
    cairo_status_t status = cairo_status(cairo);
    cairo_destroy(cairo);
    // A PNG is encoded in one go from the completed drawing, while the surface is still open. An
    // SVG is streamed by Cairo and is whole only after the finish below, so the surface's status
    // is read again after that.
    if (status == CAIRO_STATUS_SUCCESS && format == PictureFormat::PNG)
        status = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return platform::Result<std::string>::Failure("cannot draw the picture: " +
                                                      Failure(status));
    return platform::Result<std::string>::Success(std::move(bytes));
}

void UseFont(cairo_t* cairo, double size, Weight weight) {
    static const Faces faces;
    cairo_font_face_t* face = weight == Weight::BOLD ? faces.bold : faces.regular;
    if (face) {
        cairo_set_font_face(cairo, face);
    } else {
        cairo_select_font_face(
            cairo, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
            weight == Weight::BOLD ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    cairo_set_font_size(cairo, size);
    // With metrics unrounded, a text's width grows in proportion to its size, which
    // DrawBackgroundAndTitle relies on to shrink a long title.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cairo, options);
    cairo_font_options_destroy(options);
}

// The surface member is declared before the context, so it is already set when the context is made
// from it.
MeasuringContext::MeasuringContext()
    : surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cairo(cairo_create(surface)) {}

MeasuringContext::~MeasuringContext() {
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}

double TextWidth(cairo_t* cairo, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, text.c_str(), &extents);
    return extents.x_advance;
}
