// Layout and drawing. Quarter turns place every glyph at the exactly turned position of its
// upright origin, so a turned text is the upright text turned, pixel for pixel. Other angles
// round each glyph's turned origin to the nearest pixel.
#include "platform/raster/font_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

namespace {

// The remainder keeps the sign of its operand, so 3600 is added before the second one: -900
// becomes 2700, and 3600 becomes 0. The glyph cache and the quarter-turn cases rely on a result in
// 0 to 3599.
int Normalised(int escapement) { return ((escapement % 3600) + 3600) % 3600; }

int SpaceCount(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), ' '));
}

struct Point {
    double x = 0;
    double y = 0;
};

// The sign tells on which side of the line from origin to a the point b lies; zero means on the
// line.
double Cross(Point origin, Point a, Point b) {
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

// Fills the pixels whose centres lie inside a convex quadrilateral given in order.
void FillQuadrilateral(Surface& surface, const std::array<Point, 4>& corners, Pixel color,
                       const Rect& clip) {
    double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const auto& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    const Rect bounds{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                      static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))};
    const Rect area = bounds.Intersect(clip).Intersect(surface.Bounds());
    for (int y = area.top; y < area.bottom; ++y) {
        int runStart = -1;
        // Runs one step past the last column, where inside stays false, so that a run reaching the
        // right edge is still filled.
        for (int x = area.left; x <= area.right; ++x) {
            bool inside = false;
            if (x < area.right) {
                const Point centre{x + 0.5, y + 0.5};
                // A centre is inside when it lies on the same side of all four edges. Either sign
                // is accepted, so the corners may go round in either direction, and a centre
                // exactly on an edge counts as inside.
                bool allNonNegative = true;
                bool allNonPositive = true;
                for (std::size_t i = 0; i < corners.size(); ++i) {
                    const double side =
                        Cross(corners[i], corners[(i + 1) % corners.size()], centre);
                    allNonNegative = allNonNegative && side >= 0;
                    allNonPositive = allNonPositive && side <= 0;
                }
                inside = allNonNegative || allNonPositive;
            }
            if (inside && runStart < 0) runStart = x;
            if (!inside && runStart >= 0) {
                surface.FillRect({runStart, y, x, y + 1}, color, clip);
                runStart = -1;
            }
        }
    }
}

}  // namespace

// The parameter has been moved from by the time the metrics are read, hence this->glyphs. The
// pointer must not be null.
TextFont::TextFont(std::shared_ptr<GlyphCache> glyphs, int escapement)
    : glyphs(std::move(glyphs)),
      metrics(this->glyphs->Metrics()),
      escapement(Normalised(escapement)) {}

// Takes an offset u along the baseline and v down the upright cell to surface pixels, with y
// downward. At 900, (10, 13) becomes (13, -10): text runs up the screen and its baseline lies to
// the right of the start.
TextFont::Offset TextFont::Turn(int u, int v) const {
    switch (escapement) {
    case 0: return {u, v};
    case 900: return {v, -u};
    case 1800: return {-u, -v};
    case 2700: return {-v, u};
    default: break;
    }
    const double radians = escapement * std::numbers::pi / 1800.0;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {static_cast<int>(std::lround(u * cosine + v * sine)),
            static_cast<int>(std::lround(-u * sine + v * cosine))};
}

// Sums upright advances, so the size does not depend on the escapement. Empty text has width 0 but
// keeps the full cell height.
TextSize TextFont::Measure(std::string_view text) const {
    int width = 0;
    for (const char character : text)
        width += glyphs->Upright(static_cast<unsigned char>(character)).advance;
    return {width, metrics.ascent + metrics.descent};
}

// (x, y) is the top left corner of the upright cell and the point the text turns about. Glyph
// origins sit on the baseline, which is why the ascent goes into the turn.
void TextFont::Draw(Surface& surface, int x, int y, std::string_view text, Pixel color,
                    const Rect& clip, int extraPerSpace) const {
    int pen = 0;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        const int advance = glyphs->Upright(byte).advance;
        // The pen stays in upright whole pixels and each origin is turned from it afresh, so
        // rounding at odd angles does not add up along the text.
        const Offset origin = Turn(pen, metrics.ascent);
        BlendMask(surface, glyphs->Turned(byte, escapement), x + origin.x, y + origin.y, color,
                  clip);
        pen += advance + (character == ' ' ? extraPerSpace : 0);
    }
}

// The width matches the pen's final position in Draw, trailing spaces included, so the background
// fits the text when both get the same arguments.
void TextFont::FillCell(Surface& surface, int x, int y, std::string_view text, Pixel color,
                        const Rect& clip, int extraPerSpace) const {
    const int width = Measure(text).width + SpaceCount(text) * extraPerSpace;
    const int height = metrics.ascent + metrics.descent;
    switch (escapement) {
    case 0: surface.FillRect({x, y, x + width, y + height}, color, clip); return;
    // With width 40 and height 16 at (100, 100) this fills x from 100 to 116 and y from 60 to 100.
    case 900: surface.FillRect({x, y - width, x + height, y}, color, clip); return;
    case 1800: surface.FillRect({x - width, y - height, x, y}, color, clip); return;
    case 2700: surface.FillRect({x - height, y, x, y + width}, color, clip); return;
    default: break;
    }
    const double radians = escapement * std::numbers::pi / 1800.0;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // The same rotation as Turn, but left unrounded so that the cell's edges stay straight.
    auto turned = [&](double u, double v) {
        return Point{x + u * cosine + v * sine, y - u * sine + v * cosine};
    };
    // The corners must follow the outline, since each neighbouring pair is tested as an edge.
    FillQuadrilateral(surface,
                      {turned(0, 0), turned(width, 0), turned(width, height), turned(0, height)},
                      color, clip);
}

}  // namespace platform
