// The picture is composed back to front: field, shadows, cards, chart border, window frame. Edges
// of the rounded cards are antialiased by their distance to the pixel centre.
#include "background_design.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace background {
namespace {

// The card behind the texts (x 50..250, y 56..200) and the controls (edit box 111..191 x
// 170..195, buttons 61..251 x 238..263) is centred on what shows of them: the texts' left edge at
// x 50 and the Close button's right edge, the first line's tops at y 58 and the buttons' bottoms.
// The mat is centred on the chart's border, and both share one top and bottom line.
constexpr Box TEXT_CARD = {22, 40, 279, 281};
constexpr Box CHART_MAT = {324, 40, 604, 281};
constexpr double CARD_RADIUS = 7;

constexpr double FIELD_LIGHT = 0.60;
constexpr double FIELD_DARK = 0.46;
constexpr double CARD_TOP = 0.965;
constexpr double CARD_BOTTOM = 0.935;
constexpr double CARD_EDGE = 0.76;
constexpr double CHART_BORDER = 0.58;

double Mix(double from, double to, double amount) { return from + (to - from) * amount; }
double Clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

// Signed distance from a pixel centre to a rounded box: negative inside.
double RoundedBoxDistance(const Box& box, double radius, double x, double y) {
    const double centreX = (box.left + box.right) / 2.0;
    const double centreY = (box.top + box.bottom) / 2.0;
    const double halfWidth = (box.right - box.left) / 2.0 - radius;
    const double halfHeight = (box.bottom - box.top) / 2.0 - radius;
    const double dx = std::fabs(x - centreX) - halfWidth;
    const double dy = std::fabs(y - centreY) - halfHeight;
    const double outside = std::hypot(std::max(dx, 0.0), std::max(dy, 0.0));
    return outside + std::min(std::max(dx, dy), 0.0) - radius;
}

// A small integer hash, for a texture that is the same on every run and every machine.
double Noise(int x, int y) {
    std::uint32_t value =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    value = (value ^ (value >> 13)) * 1274126177u;
    value ^= value >> 16;
    return (value & 0xFFFF) / 65535.0 - 0.5;
}

double Field(int x, int y) {
    const double across = (x + 0.5) / PICTURE_WIDTH;
    const double down = (y + 0.5) / PICTURE_HEIGHT;
    // Light from the upper left, falling off gently toward the lower right.
    double tone = Mix(FIELD_LIGHT, FIELD_DARK, 0.55 * across + 0.45 * down);
    // A fine diagonal hatch, one light line every six pixels, and a trace of grain.
    const int phase = ((x - y) % 6 + 6) % 6;
    if (phase == 0) tone += 0.016;
    if (phase == 1) tone += 0.006;
    tone += 0.010 * Noise(x, y);
    return tone;
}

// A faint double helix along the bottom margin, the one ornament: two strands of a slow sine wave
// half a turn apart with rungs between them, a little lighter than the field.
constexpr double HELIX_CENTRE = 301.5;
constexpr double HELIX_AMPLITUDE = 7.0;
constexpr double HELIX_PERIOD = 96.0;
constexpr double HELIX_LEFT = 26;
constexpr double HELIX_RIGHT = 596;
constexpr double RUNG_SPACING = 12.0;

double Helix(double x, double y) {
    if (x < HELIX_LEFT - 4 || x > HELIX_RIGHT + 4) return 0;
    // Fades in and out at the ends instead of stopping short.
    const double fade = Clamp01(std::min(x - HELIX_LEFT, HELIX_RIGHT - x) / 40.0);
    const double angle = 2 * 3.14159265358979 * (x - HELIX_LEFT) / HELIX_PERIOD;
    const double first = HELIX_CENTRE + HELIX_AMPLITUDE * std::sin(angle);
    const double second = HELIX_CENTRE - HELIX_AMPLITUDE * std::sin(angle);
    // Distance across a strand, corrected for its slope so the line keeps its width.
    const double slope = HELIX_AMPLITUDE * 2 * 3.14159265358979 / HELIX_PERIOD * std::cos(angle);
    const double across = std::sqrt(1 + slope * slope);
    const double strand = std::max(Clamp01(1.2 - std::fabs(y - first) / across),
                                   Clamp01(1.2 - std::fabs(y - second) / across));
    double rung = 0;
    const double rungPhase = std::fmod(x - HELIX_LEFT, RUNG_SPACING);
    if (std::fabs(rungPhase - RUNG_SPACING / 2) < 0.6 && y > std::min(first, second) &&
        y < std::max(first, second))
        rung = 0.5;
    return fade * std::max(strand, rung);
}

// How much a soft shadow cast by the box, offset down and to the right, darkens a pixel.
double Shadow(const Box& box, double x, double y) {
    const double distance = RoundedBoxDistance(box, CARD_RADIUS, x - 1.5, y - 2.5);
    return 0.20 * std::exp(-std::max(distance, 0.0) / 3.0);
}

double Card(const Box& box, double x, double y, double below) {
    const double distance = RoundedBoxDistance(box, CARD_RADIUS, x, y);
    const double coverage = Clamp01(0.5 - distance);
    const double face = Mix(CARD_TOP, CARD_BOTTOM, (y - box.top) / (box.bottom - box.top));
    // The one-pixel edge just inside the outline, slightly darker than the face.
    const double edge = Clamp01(1.0 - std::fabs(distance + 0.5));
    return Mix(below, Mix(face, CARD_EDGE, edge), coverage);
}

}  // namespace

double BackgroundTone(int x, int y) {
    const double centreX = x + 0.5;
    const double centreY = y + 0.5;
    double tone = Field(x, y);

    tone += 0.09 * Helix(centreX, centreY);

    const double shadow =
        std::max(Shadow(TEXT_CARD, centreX, centreY), Shadow(CHART_MAT, centreX, centreY));
    tone -= shadow;

    tone = Card(TEXT_CARD, centreX, centreY, tone);
    tone = Card(CHART_MAT, centreX, centreY, tone);

    // The chart control covers its area with white; a fine border and a faint inner shade just
    // outside it set it into the mat.
    const bool inChart = x >= CHART_AREA.left && x < CHART_AREA.right && y >= CHART_AREA.top &&
                         y < CHART_AREA.bottom;
    const bool onBorder = !inChart && x >= CHART_AREA.left - 1 && x <= CHART_AREA.right &&
                          y >= CHART_AREA.top - 1 && y <= CHART_AREA.bottom;
    if (inChart)
        tone = 1.0;
    else if (onBorder)
        tone = CHART_BORDER;
    else if (x >= CHART_AREA.left - 3 && x <= CHART_AREA.right + 2 && y >= CHART_AREA.top - 3 &&
             y <= CHART_AREA.bottom + 2)
        tone -= 0.05;

    // The window's frame: a dark outer line, a softer one, and a highlight inside them.
    const int edgeDistance = std::min({x, y, PICTURE_WIDTH - 1 - x, PICTURE_HEIGHT - 1 - y});
    if (edgeDistance == 0)
        tone = 0.10;
    else if (edgeDistance == 1)
        tone = 0.30;
    else if (edgeDistance == 2)
        tone = Mix(tone, 0.80, 0.5);

    return Clamp01(tone);
}

}  // namespace background
