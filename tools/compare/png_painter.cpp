// Painting each item in order on a Cairo image surface.
#include "tools/compare/png_painter.h"

#include "tools/compare/png_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

void SetColour(cairo_t* cairo, const Colour& colour, double alpha = 1) {
    cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, alpha);
}

// Leaves the path on the context for the caller to stroke or fill, which also clears it. With no
// points nothing is added, and closing then has no effect either.
void TracePath(cairo_t* cairo, const std::vector<Point>& points, bool closed) {
    for (std::size_t index = 0; index < points.size(); ++index) {
        if (index == 0) {
            cairo_move_to(cairo, points[index].x, points[index].y);
        } else {
            cairo_line_to(cairo, points[index].x, points[index].y);
        }
    }
    // A closed stroke gets a line join where its ends meet instead of two caps. For a fill it
    // changes nothing, since Cairo closes open outlines itself.
    if (closed) cairo_close_path(cairo);
}

// Cairo's 8-bit sample for a colour channel: the double made a 16-bit short, rounded, then its
// high byte, as Cairo hands a solid colour to pixman.
std::uint32_t Sample(double channel) {
    // For 0.5 this is 32768, whose high byte is 128; for 1 it is 65535, giving 255. The channel
    // has to lie in 0 to 1, as a larger one would run into its neighbour in FillCrisp's packed
    // word.
    return static_cast<std::uint32_t>(channel * 65535.0 + 0.5) >> 8;
}

// The visitor PaintSurface applies to the items, one overload for each kind. They share one
// context, so what an overload changes there it undoes with a save and restore. Gradient alone
// leaves its source behind, and the overloads that paint through Cairo set their own colour first.
class Painter {
public:
    Painter(cairo_surface_t* surface, cairo_t* cairo, const Picture& picture,
            const LiberationFonts& fonts)
        : surface(surface), cairo(cairo), picture(picture), fonts(fonts) {}

    void operator()(const FilledBox& item) {
        if (FillCrisp(item)) return;
        cairo_save(cairo);
        // Cells edge to edge on whole pixels, so no antialiasing: it would leave faint seams.
        if (item.crisp) cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(cairo, item.box.x, item.box.y, item.box.width, item.box.height);
        SetColour(cairo, item.colour, item.alpha);
        cairo_fill(cairo);
        cairo_restore(cairo);
    }
    void operator()(const Stroke& item) {
        cairo_save(cairo);
        // Cairo can only shrink a clip, so the restore below is what lifts it again for the next
        // item.
        Clip(item.clip);
        TracePath(cairo, item.points, item.closed);
        cairo_set_line_width(cairo, item.width);
        // Otherwise the context's defaults hold, mitred joins and butt caps, because the restore
        // undoes these settings after each round stroke.
        if (item.round) {
            cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
        }
        SetColour(cairo, item.colour, item.alpha);
        cairo_stroke(cairo);
        cairo_restore(cairo);
    }
    void operator()(const Area& item) {
        cairo_save(cairo);
        Clip(item.clip);
        TracePath(cairo, item.points, true);
        SetColour(cairo, item.colour, item.alpha);
        cairo_fill(cairo);
        cairo_restore(cairo);
    }
    void operator()(const Gradient& item) {
        const Box& box = item.box;
        // Runs from the bottom edge up to the top, y growing downwards, so the first stop's colour
        // lies at the bottom. Both x are 0 because only the vertical direction matters.
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, box.y + box.height, 0, box.y);
        // The number of gaps between stops: three stops land at 0, 0.5 and 1. Kept at 1 or more so
        // that a single stop lands at 0 rather than dividing by zero.
        const std::size_t last = item.stops.size() > 1 ? item.stops.size() - 1 : 1;
        for (std::size_t stop = 0; stop < item.stops.size(); ++stop) {
            const Colour& colour = item.stops[stop];
            cairo_pattern_add_color_stop_rgb(gradient, static_cast<double>(stop) / last, colour.red,
                                             colour.green, colour.blue);
        }
        cairo_rectangle(cairo, box.x, box.y, box.width, box.height);
        cairo_set_source(cairo, gradient);
        cairo_fill(cairo);
        // The context holds its own reference to its source, so this gives up only the one made
        // here.
        cairo_pattern_destroy(gradient);
    }
    void operator()(const Text& item) {
        cairo_save(cairo);
        cairo_set_font_face(cairo, fonts.Face(item.weight));
        cairo_set_font_size(cairo, item.size);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        // Keeps glyph advances from being rounded to whole pixels; the rounding would add up along
        // the string and put it out of step with item.width, which places it below.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_set_font_options(cairo, options);
        cairo_font_options_destroy(options);
        // Moved before turned, so that the text pivots on its anchor point and the offset below
        // runs along the turned baseline. The turn is in degrees, clockwise when positive.
        cairo_translate(cairo, item.at.x, item.at.y);
        if (item.turn != 0) cairo_rotate(cairo, item.turn * M_PI / 180);
        const double along = item.anchor == Anchor::END      ? 1
                             : item.anchor == Anchor::MIDDLE ? 0.5
                                                             : 0;
        // Text 80 wide starts at -80 for END, at -40 for MIDDLE and at 0 otherwise. The width
        // comes with the item and is not measured here.
        cairo_move_to(cairo, -along * item.width, 0);
        SetColour(cairo, item.colour);
        cairo_show_text(cairo, item.text.c_str());
        cairo_restore(cairo);
    }

private:
    // An opaque crisp box on whole pixels inside the picture is those pixels in its colour, which
    // is what Cairo makes of it too, written here directly: the thousands of a heatmap's cells
    // cost Cairo a state save, a path and a fill each. False for any other box, left to Cairo.
    bool FillCrisp(const FilledBox& item) {
        const Box& box = item.box;
        const auto whole = [](double value) { return value == std::floor(value); };
        // The pixels are overwritten without blending or clipping, hence the opaque colour and the
        // bounds. In a picture 100 wide, a box at x 90 and 10 wide passes, while one at 91 goes to
        // Cairo. NaN fails the whole-number test too.
        if (!item.crisp || item.alpha != 1 || !whole(box.x) || !whole(box.y) || !whole(box.width) ||
            !whole(box.height) || box.x < 0 || box.y < 0 || box.width <= 0 || box.height <= 0 ||
            box.x + box.width > picture.width || box.y + box.height > picture.height)
            return false;
        // Cairo must finish any pending drawing before its pixels are touched, so that earlier
        // items stay underneath.
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Laid out as 0x00RRGGBB, the order RgbRow in the encoder reads back: red 1, green 0.5,
        // blue 0 make 0xFF8000.
        const std::uint32_t word = Sample(item.colour.red) << 16 | Sample(item.colour.green) << 8 |
                                   Sample(item.colour.blue);
        const int left = static_cast<int>(box.x);
        const int top = static_cast<int>(box.y);
        const int width = static_cast<int>(box.width);
        const int height = static_cast<int>(box.height);
        for (int y = top; y < top + height; ++y) {
            // The stride counts bytes and is applied before the cast; left counts pixels and is
            // added after it.
            auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride) + left;
            std::fill(row, row + width, word);
        }
        // Tells Cairo that these pixels changed without it, so that it does not rely on anything
        // it kept of them.
        cairo_surface_mark_dirty_rectangle(surface, left, top, width, height);
        return true;
    }

    // A negative index means no clip; any other must be a valid index into the picture's clips, as
    // it is not checked. Call it between save and restore, and before tracing the item, because
    // clipping uses up the current path.
    void Clip(int clip) {
        if (clip < 0) return;
        const Box& box = picture.clips[static_cast<std::size_t>(clip)];
        cairo_rectangle(cairo, box.x, box.y, box.width, box.height);
        cairo_clip(cairo);
    }

    // All four are borrowed and must outlive the painter. The surface is the one the context draws
    // on, held separately for FillCrisp's direct writes.
    cairo_surface_t* surface;
    cairo_t* cairo;
    const Picture& picture;
    const LiberationFonts& fonts;
};

}  // namespace

platform::Result<Surface> PaintSurface(const Picture& picture, const LiberationFonts& fonts) {
    // A new image surface starts zeroed, so whatever no item covers stays black.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height));
    cairo_t* cairo = cairo_create(surface.get());
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_GRAY);
    Painter painter(surface.get(), cairo, picture, fonts);
    for (const PictureItem& item : picture.items) std::visit(painter, item);
    // Cairo keeps the first error and ignores later drawing, so one check after all the items is
    // enough. It has to be read before the context is destroyed.
    cairo_status_t status = cairo_status(cairo);
    cairo_destroy(cairo);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS)
        return platform::Result<Surface>::Failure(std::string("cannot draw the picture: ") +
                                                  cairo_status_to_string(status));
    return platform::Result<Surface>::Success(std::move(surface));
}

platform::Result<std::string> PaintPng(const Picture& picture, const LiberationFonts& fonts,
                                       unsigned threads) {
    auto painted = PaintSurface(picture, fonts);
    if (!painted) return platform::Result<std::string>::Failure(painted.Reason());
    // The encoder only borrows the surface, which painted releases on return. A picture that
    // painted well can still fail here, for instance when it is too small.
    return EncodePng(painted.Value().get(), threads);
}
