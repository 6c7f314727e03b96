// The shared parts of the pictures.
#include "tools/compare/chart_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/compare/canvas.h"

namespace {

// Lays out a picture from its size and draws what surrounds the data: title, axes and colour bar.
// MakeFrame derives the text sizes, line width and plot box, and the drawing functions place
// everything by that Frame. DrawBackgroundAndTitle has to come first, because it paints over the
// whole surface. DrawText uses the font and colour the context already has, so the functions that
// call it set both beforehand.
constexpr double AXIS_GREY = 0.25;

}  // namespace

// The tighter of the two directions decides: 960 x 600 gives 14, and 1920 x 600 still gives 14. A
// 480 x 300 picture would get 7 and is held at 8 to stay readable.
double FontSizeFor(int width, int height) {
    return std::max(8.0, 14.0 * std::min(width / 960.0, height / 600.0));
}

// The margins are multiples of the text size, so they grow with the labels they hold. At 960 x 600
// with no side panel the font is 14, the left margin 72.8 and the right 21, which leaves a plot
// 866.2 wide. The floor of 10 keeps the plot's size positive when the margins would use up a small
// picture.
Frame MakeFrame(int width, int height, double sideWidth) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.font = FontSizeFor(width, height);
    frame.titleFont = frame.font * 1.3;
    frame.line = std::max(1.0, frame.font / 7);
    const double left = frame.font * 5.2;
    const double right = sideWidth + frame.font * 1.5;
    const double top = frame.titleFont * 2.6;
    const double bottom = frame.font * 3.6;
    frame.plot = {left, top, std::max(10.0, width - left - right),
                  std::max(10.0, height - top - bottom)};
    return frame;
}

void SetColour(cairo_t* cairo, const Colour& colour, double alpha) {
    cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, alpha);
}

void DrawText(cairo_t* cairo, const std::string& text, double x, double y, double ax, double ay) {
    cairo_font_extents_t font;
    cairo_font_extents(cairo, &font);
    const double width = TextWidth(cairo, text);
    // Cairo places text by its baseline: ay = 0 puts that one ascent below y, so the text hangs
    // from y, and ay = 1 puts it on y itself.
    cairo_move_to(cairo, x - ax * width, y + font.ascent * (1 - ay));
    cairo_show_text(cairo, text.c_str());
}

void DrawBackgroundAndTitle(cairo_t* cairo, const Frame& frame, const std::string& title) {
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
    UseFont(cairo, frame.titleFont, Weight::BOLD);
    // A long title on a narrow picture is set smaller rather than cut off.
    const double room = frame.width - frame.font * 2;
    const double wide = TextWidth(cairo, title);
    // Width is proportional to size, so a title of 1200 pixels with room for 900 is set at three
    // quarters of its size.
    if (wide > room) UseFont(cairo, frame.titleFont * room / wide, Weight::BOLD);
    DrawText(cairo, title, frame.width / 2.0, frame.titleFont * 0.8, 0.5, 0);
}

void DrawGenerationAxis(cairo_t* cairo, const Frame& frame,
                        double (*generationX)(const Box&, int)) {
    const Box& plot = frame.plot;
    UseFont(cairo, frame.font);
    cairo_set_line_width(cairo, frame.line);
    const double bottom = plot.y + plot.height;
    for (const int generation : {0, 10, 20, 30, 40, 50, 59}) {
        const double x = generationX(plot, generation);
        cairo_set_source_rgb(cairo, AXIS_GREY, AXIS_GREY, AXIS_GREY);
        cairo_move_to(cairo, x, bottom);
        cairo_line_to(cairo, x, bottom + frame.font * 0.4);
        cairo_stroke(cairo);
        DrawText(cairo, std::to_string(generation), x, bottom + frame.font * 0.6, 0.5, 0);
    }
    DrawText(cairo, "Generation", plot.x + plot.width / 2, bottom + frame.font * 2.1, 0.5, 0);
}

void DrawVerticalAxisTitle(cairo_t* cairo, const Frame& frame, const std::string& title,
                           double labelsWidth) {
    UseFont(cairo, frame.font);
    cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
    // After the quarter turn, text runs up the picture and its top faces left, so the centre
    // anchor falls at the plot's middle height. The restore lets later drawing use unturned
    // coordinates.
    cairo_save(cairo);
    cairo_translate(cairo, frame.plot.x - labelsWidth - frame.font * 1.9,
                    frame.plot.y + frame.plot.height / 2);
    cairo_rotate(cairo, -M_PI / 2);
    DrawText(cairo, title, 0, 0, 0.5, 0);
    cairo_restore(cairo);
}

// For 0 to 100 in 6 ticks the rough step is 16.7 and the power 10; 10 is too small, so the step is
// 20. A rough step of 7 exceeds 1, 2 and 5 and gives 10. The range must be above zero, as its
// logarithm is taken.
double TickStep(double low, double high, int ticks) {
    const double rough = (high - low) / ticks;
    const double power = std::pow(10, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) return factor * power;
    }
    return 10 * power;
}

std::string TickLabel(double value, double step) {
    // A step of 0.02 gives 1.7, rounded up to 2 decimals; a step of 20 gives a negative number,
    // held at 0. The small subtraction keeps rounding error in the logarithm of a step like 0.01
    // from adding a decimal.
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    // A tick reached by adding steps may stop just short of zero, which would print as "-0".
    if (std::fabs(value) < step * 1e-6) value = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

double ColourBarWidth(double font, const std::string& title) {
    MeasuringContext measuring;
    UseFont(measuring.cairo, font);
    return std::max(font * 5.5, TextWidth(measuring.cairo, title) + font * 0.5);
}

void DrawColourBar(cairo_t* cairo, const Frame& frame, const Box& bar, double low, double high,
                   const std::string& title, double mapTop) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, bar.y + bar.height, 0, bar.y);
    for (int stop = 0; stop <= 20; ++stop) {
        const Colour colour = MapColour(mapTop * stop / 20.0);
        cairo_pattern_add_color_stop_rgb(gradient, stop / 20.0, colour.red, colour.green,
                                         colour.blue);
    }
    cairo_rectangle(cairo, bar.x, bar.y, bar.width, bar.height);
    cairo_set_source(cairo, gradient);
    cairo_fill(cairo);
    cairo_pattern_destroy(gradient);

    UseFont(cairo, frame.font);
    cairo_set_line_width(cairo, frame.line);
    cairo_set_source_rgb(cairo, AXIS_GREY, AXIS_GREY, AXIS_GREY);
    cairo_rectangle(cairo, bar.x, bar.y, bar.width, bar.height);
    cairo_stroke(cairo);
    const double step = TickStep(low, high, 6);
    // Starts at the first multiple of the step not below low: 12 to 60 has a step of 10 and ticks
    // from 20 to 60. The tolerances keep a tick at either end that rounding would push just
    // outside.
    for (double value = std::ceil(low / step - 1e-9) * step; value <= high + step * 1e-6;
         value += step) {
        const double y = bar.y + bar.height * (1 - (value - low) / (high - low));
        cairo_move_to(cairo, bar.x + bar.width, y);
        cairo_line_to(cairo, bar.x + bar.width + frame.font * 0.3, y);
        cairo_stroke(cairo);
        DrawText(cairo, TickLabel(value, step), bar.x + bar.width + frame.font * 0.5, y, 0, 0.5);
    }
    cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
    DrawText(cairo, title, bar.x, bar.y - frame.font * 0.6, 0, 1);
}
