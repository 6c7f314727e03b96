// The chart of mean fitness: one line per setting, the mean over the seeds, over a shaded band
// from the 10th to the 90th percentile, with a legend. For more lines than there are distinct
// hues, each line takes the colour map's colour for its value and a colour bar stands for the
// legend. Leans on chart_frame.h and Cairo.
#pragma once

#include <cairo.h>

#include <span>
#include <string>
#include <vector>

#include "tools/compare/chart_frame.h"
#include "tools/compare/compare_options.h"
#include "tools/compare/summary.h"

struct LegendEntry {
    std::string label;
    Colour colour;
    // The short line drawn in the entry's colour.
    Box swatch;
};

struct LineChartLayout {
    Frame frame;
    double yLow = 0;
    double yHigh = 1;
    // One per setting, in the order given.
    std::vector<Colour> colours;
    // Empty when a colour bar stands for the lines.
    std::vector<LegendEntry> legend;
    Box colourBar;
};

LineChartLayout LayoutLineChart(int width, int height, std::span<const SettingSummary> settings,
                                Parameter varied, bool autoYRange);
void DrawLineChart(cairo_t* cairo, const LineChartLayout& layout,
                   std::span<const SettingSummary> settings, Parameter varied,
                   const std::string& title);

// Where generation g lies across the plot, and a fitness value up it.
double LineChartX(const Box& plot, int generation);
double LineChartY(const LineChartLayout& layout, double value);
