// Laying out and drawing the chart of means.
#include "tools/compare/line_chart.h"

#include <algorithm>
#include <cmath>

#include "tools/compare/canvas.h"
#include "tools/compare/picture_texts.h"

namespace {

// Lays out and paints the means as lines over percentile bands. The layout settles what depends on
// the settings as a whole: the room at the side, the colours, the legend or colour bar, and the
// fitness range. Drawing then follows it, and takes colours by index, so both steps need the same
// settings in the same order. LineChartX and LineChartY are the one mapping from data to plot,
// shared by the grid lines, bands and mean lines.
constexpr double BAND_ALPHA = 0.16;
// The light end of the colour map is too pale for a line on white.
constexpr double LINE_MAP_TOP = 0.88;

// Adds one field's points, left to right, to Cairo's current path without stroking or filling, so
// the caller can extend the outline, as the bands do.
void Path(cairo_t* cairo, const LineChartLayout& layout, const SettingSummary& setting,
          double GenerationSummary::*field) {
    for (int generation = 0; generation < GENERATIONS; ++generation) {
        const double value = setting.generations[static_cast<std::size_t>(generation)].*field;
        const double x = LineChartX(layout.frame.plot, generation);
        const double y = LineChartY(layout, value);
        if (generation == 0) {
            cairo_move_to(cairo, x, y);
        } else {
            cairo_line_to(cairo, x, y);
        }
    }
}

}  // namespace

double LineChartX(const Box& plot, int generation) {
    // Divides by one less than the number of generations, so that the first lies on the plot's
    // left edge and the last on its right edge.
    return plot.x + plot.width * generation / (GENERATIONS - 1);
}

double LineChartY(const LineChartLayout& layout, double value) {
    const Box& plot = layout.frame.plot;
    // Flipped because y grows downwards: in a range of 0.4 to 0.8, the value 0.7 lies a quarter of
    // the height below the top. yHigh must differ from yLow.
    return plot.y + plot.height * (1 - (value - layout.yLow) / (layout.yHigh - layout.yLow));
}

LineChartLayout LayoutLineChart(int width, int height, std::span<const SettingSummary> settings,
                                Parameter varied, bool autoYRange) {
    LineChartLayout layout;
    const double font = FontSizeFor(width, height);
    const int count = static_cast<int>(settings.size());
    const bool list = count <= LINE_HUES;
    double side = ColourBarWidth(font, ParameterTitle(varied));
    if (list) {
        // No drawing context exists yet at layout time, so the labels are measured in a temporary
        // one, at the font size the drawing will use.
        MeasuringContext measuring;
        UseFont(measuring.cairo, font);
        double widest = 0;
        for (const auto& setting : settings)
            widest = std::max(
                widest, TextWidth(measuring.cairo, SettingLabel(varied, ValueIn(setting, varied))));
        side = font * 2.6 + widest;
    }
    layout.frame = MakeFrame(width, height, side);
    int lowest = 0;
    int highest = 0;
    for (const auto& setting : settings) {
        const int value = ValueIn(setting, varied);
        // The first setting replaces the initial zeros; otherwise values from 10 to 50 would count
        // as starting at 0.
        if (&setting == &settings.front() || value < lowest) lowest = value;
        if (&setting == &settings.front() || value > highest) highest = value;
    }
    for (int index = 0; index < count; ++index) {
        const int value = ValueIn(settings[static_cast<std::size_t>(index)], varied);
        // Past the distinct hues, colour follows the value, not the index: among values 10 to 50,
        // 30 takes position 0.88 * 20 / 40 = 0.44. The divisor of at least 1 covers settings that
        // all share one value.
        layout.colours.push_back(
            list ? LineColour(index, count)
                 : MapColour(LINE_MAP_TOP * (value - lowest) / std::max(1, highest - lowest)));
    }
    const Box& plot = layout.frame.plot;
    const double left = plot.x + plot.width + font * 1.2;
    if (list) {
        for (int index = 0; index < count; ++index) {
            const SettingSummary& setting = settings[static_cast<std::size_t>(index)];
            // The centre line of the entry; the swatch reaches one and a half line widths to
            // either side of it.
            const double y = plot.y + font * 0.8 + index * font * 1.6;
            layout.legend.push_back(
                {SettingLabel(varied, ValueIn(setting, varied)),
                 layout.colours[static_cast<std::size_t>(index)],
                 {left, y - layout.frame.line * 1.5, font * 1.6, layout.frame.line * 3}});
        }
    } else {
        layout.colourBar = {left, plot.y + font * 1.5, font * 1.2, plot.height - font * 1.5};
    }
    if (autoYRange) {
        // Without this block the range stays at the layout's default, 0 to 1. The percentiles set
        // it rather than the means, so that the whole bands fit.
        double low = 1;
        double high = 0;
        for (const auto& setting : settings) {
            for (const auto& row : setting.generations) {
                low = std::min(low, row.p10);
                high = std::max(high, row.p90);
            }
        }
        // The added 0.01 keeps the range given to TickStep from being empty when all the values
        // agree. With a step of 0.1, values from 0.43 to 0.78 widen to 0.4 to 0.8.
        const double step = TickStep(low, std::max(high, low + 0.01), 6);
        layout.yLow = std::max(0.0, std::floor(low / step) * step);
        layout.yHigh = std::min(1.0, std::ceil(high / step) * step);
        // Values that all sit on one multiple of the step round to the same bound twice;
        // LineChartY would then divide by zero.
        if (layout.yHigh <= layout.yLow) layout.yHigh = layout.yLow + step;
    }
    return layout;
}

void DrawLineChart(cairo_t* cairo, const LineChartLayout& layout,
                   std::span<const SettingSummary> settings, Parameter varied,
                   const std::string& title) {
    const Frame& frame = layout.frame;
    const Box& plot = frame.plot;
    DrawBackgroundAndTitle(cairo, frame, title);
    UseFont(cairo, frame.font);

    // The fitness grid and its labels.
    const double step = TickStep(layout.yLow, layout.yHigh, 6);
    double labelsWidth = 0;
    cairo_set_line_width(cairo, frame.line * 0.7);
    // The small allowances absorb rounding errors: a quotient of 3.0000000001 still starts at the
    // third step, and the sum that grows by step still reaches the top line.
    for (double value = std::ceil(layout.yLow / step - 1e-9) * step;
         value <= layout.yHigh + step * 1e-6; value += step) {
        const double y = LineChartY(layout, value);
        cairo_set_source_rgb(cairo, 0.88, 0.88, 0.88);
        cairo_move_to(cairo, plot.x, y);
        cairo_line_to(cairo, plot.x + plot.width, y);
        cairo_stroke(cairo);
        cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
        const std::string label = TickLabel(value, step);
        labelsWidth = std::max(labelsWidth, TextWidth(cairo, label));
        DrawText(cairo, label, plot.x - frame.font * 0.5, y, 1, 0.5);
    }
    DrawGenerationAxis(cairo, frame, LineChartX);
    DrawVerticalAxisTitle(cairo, frame, "Mean fitness", labelsWidth);

    // The frame goes under the lines, so that their ends at generations 0 and 59 stay visible.
    cairo_set_line_width(cairo, frame.line);
    cairo_set_source_rgb(cairo, 0.25, 0.25, 0.25);
    cairo_rectangle(cairo, plot.x, plot.y, plot.width, plot.height);
    cairo_stroke(cairo);
    // Bands and lines are clipped to the plot, since a fixed or rounded range need not hold every
    // point and thick lines spill over the edges.
    cairo_save(cairo);
    cairo_rectangle(cairo, plot.x, plot.y, plot.width, plot.height);
    cairo_clip(cairo);
    const int count = static_cast<int>(settings.size());
    for (int index = 0; index < count; ++index) {
        const SettingSummary& setting = settings[static_cast<std::size_t>(index)];
        // The band is one closed outline: out along the 90th percentile, then back along the 10th
        // from the last generation to the first. Going back in reverse keeps the outline from
        // crossing itself.
        Path(cairo, layout, setting, &GenerationSummary::p90);
        for (int generation = GENERATIONS - 1; generation >= 0; --generation) {
            cairo_line_to(
                cairo, LineChartX(plot, generation),
                LineChartY(layout, setting.generations[static_cast<std::size_t>(generation)].p10));
        }
        cairo_close_path(cairo);
        // Many bands over each other would hide the plot: each is fainter the more there are.
        SetColour(cairo, layout.colours[static_cast<std::size_t>(index)],
                  BAND_ALPHA * std::sqrt(std::min(1.0, 4.0 / count)));
        // Up to four bands get the full 0.16; sixteen get sqrt(4 / 16), or half of it, 0.08.
        cairo_fill(cairo);
    }
    cairo_set_line_width(cairo, frame.line * (count <= LINE_HUES ? 2 : 1.2));
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    // A second pass, after all the bands, so that no band tints another setting's mean line.
    for (int index = 0; index < count; ++index) {
        Path(cairo, layout, settings[static_cast<std::size_t>(index)], &GenerationSummary::mean);
        SetColour(cairo, layout.colours[static_cast<std::size_t>(index)]);
        cairo_stroke(cairo);
    }
    // Lifts the clip; the legend and colour bar lie outside the plot and would not show otherwise.
    cairo_restore(cairo);

    UseFont(cairo, frame.font);
    for (const LegendEntry& entry : layout.legend) {
        SetColour(cairo, entry.colour);
        cairo_rectangle(cairo, entry.swatch.x, entry.swatch.y, entry.swatch.width,
                        entry.swatch.height);
        cairo_fill(cairo);
        cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
        DrawText(cairo, entry.label, entry.swatch.x + entry.swatch.width + frame.font * 0.5,
                 entry.swatch.y + entry.swatch.height / 2, 0, 0.5);
    }
    // An empty legend with settings present means the lines are coloured by value. The count also
    // guards front(), as no settings leave the legend empty too.
    if (layout.legend.empty() && count > 0) {
        int low = ValueIn(settings.front(), varied);
        int high = low;
        for (const auto& setting : settings) {
            low = std::min(low, ValueIn(setting, varied));
            high = std::max(high, ValueIn(setting, varied));
        }
        // Matches the layout's colouring: the span is at least 1, so a lone value of 20 gives a
        // bar from 20 to 21, and the bar is given the same top of the colour map as the lines.
        DrawColourBar(cairo, frame, layout.colourBar, low, std::max(high, low + 1),
                      ParameterTitle(varied), LINE_MAP_TOP);
    }
}
