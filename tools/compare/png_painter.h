// A picture's description painted with Cairo into a PNG file's bytes: antialiased, text in the
// given faces unhinted, so that it sits where the layout measured it. Knows nothing of charts.
// Leans on Cairo and the PNG encoder.
#pragma once

#include <memory>
#include <string>

#include "platform/kernel/result.h"
#include "tools/charts/picture.h"
#include "tools/compare/liberation_fonts.h"

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// The picture painted on a new RGB24 image surface, or the reason it could not be.
platform::Result<Surface> PaintSurface(const Picture& picture, const LiberationFonts& fonts);

// The picture painted and encoded (png_encoder.h) on as many threads, the calling one among them.
platform::Result<std::string> PaintPng(const Picture& picture, const LiberationFonts& fonts,
                                       unsigned threads);
