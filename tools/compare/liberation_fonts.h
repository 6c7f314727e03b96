// The pictures' two faces, Liberation Sans regular and bold, found through fontconfig: the metrics
// of their files for the charts' layout, and Cairo faces of the same files for the PNG drawer.
// The one owner of fontconfig's and Cairo's font state in grelvian-compare, released with it.
#pragma once

#include <cairo.h>

#include <memory>

#include "platform/kernel/result.h"
#include "tools/charts/font_metrics.h"

class LiberationFonts {
public:
    static platform::Result<std::unique_ptr<LiberationFonts>> Find();
    // Takes the faces' references.
    LiberationFonts(FontMetrics metrics, cairo_font_face_t* regular, cairo_font_face_t* bold)
        : metrics(std::move(metrics)), regular(regular), bold(bold) {}
    ~LiberationFonts();
    LiberationFonts(const LiberationFonts&) = delete;
    LiberationFonts& operator=(const LiberationFonts&) = delete;

    const FontMetrics& Metrics() const { return metrics; }
    cairo_font_face_t* Face(Weight weight) const { return weight == Weight::BOLD ? bold : regular; }

private:
    FontMetrics metrics;
    cairo_font_face_t* regular;
    cairo_font_face_t* bold;
};
