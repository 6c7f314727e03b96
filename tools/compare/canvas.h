// Drawing a picture once for both formats: the same drawing function paints a PNG through a Cairo
// image surface or an SVG through Cairo's SVG surface, at the size asked for, antialiased, with
// Liberation Sans through FreeType (cairo-ft) and fontconfig. Knows nothing of charts.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "platform/kernel/result.h"

enum class PictureFormat { PNG, SVG };

// SVG for a name ending in .svg (any case), PNG otherwise.
PictureFormat FormatOfName(const std::string& name);

// The picture's file contents, or why there are none.
platform::Result<std::string> RenderPicture(PictureFormat format, int width, int height,
                                            const std::function<void(cairo_t*)>& draw);

enum class Weight { REGULAR, BOLD };
// Selects the face at a size in pixels, with hinting off so that text measures and sits the same
// in both formats.
void UseFont(cairo_t* cairo, double size, Weight weight = Weight::REGULAR);

// A context on a tiny surface, for measuring text before there is a picture to draw.
struct MeasuringContext {
    MeasuringContext();
    ~MeasuringContext();
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;
    cairo_surface_t* surface;
    cairo_t* cairo;
};

// The advance width of text in the context's current font.
double TextWidth(cairo_t* cairo, const std::string& text);
