// Charts of one line per setting across the generations: the mean fitness, the mean over the seeds
// over a shaded band from the 10th to the 90th percentile, and the population's diversity. Each
// line takes the colour of its value's rank from the ordered colour map, named in a legend; for
// more lines than a legend holds, each takes the map's colour for its value and a colour bar
// stands for the legend. Each point has a mark that names its setting, generation and values.
// Laid out into a picture's description; leans on chart_frame.h.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/charts/chart_frame.h"
#include "tools/charts/chart_settings.h"
#include "tools/charts/summary.h"

// The most lines a legend names; more take a colour bar.
constexpr int LEGEND_LINES = 10;

struct Series {
    // The varied parameter's value.
    int value = 0;
    std::array<double, GENERATIONS> line{};
    // The band's lower and upper edge, when the chart has bands.
    std::array<double, GENERATIONS> low{};
    std::array<double, GENERATIONS> high{};
};

struct LineChart {
    Parameter varied = Parameter::DISCARD;
    std::vector<Series> series;
    bool bands = false;
    std::string title;
    std::string description;
    std::string axisTitle;
    // What a point's value is, for its mark ("mean fitness"), and the decimals it is given.
    std::string valueName;
    int decimals = 3;
    // The vertical axis's range.
    double yLow = 0;
    double yHigh = 1;
};

// The mean fitness of each setting with its 10-90 % band, from 0 to 1 or fitted to the bands.
LineChart MeansChart(std::span<const SettingSummary> settings, Parameter varied, int seeds,
                     bool autoYRange);
// The diversity of each setting, from 0 to 9.
LineChart DiversityChart(std::span<const SettingSummary> settings, Parameter varied, int seeds);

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
    // One per series, in the order given.
    std::vector<Colour> colours;
    // Empty when a colour bar stands for the lines.
    std::vector<LegendEntry> legend;
    Box colourBar;
};

LineChartLayout LayoutLineChart(int width, int height, const LineChart& chart,
                                const FontMetrics& fonts);
Picture DrawLineChart(const LineChartLayout& layout, const LineChart& chart,
                      const FontMetrics& fonts);

// Where generation g lies across the plot, and a value up it.
double LineChartX(const Box& plot, int generation);
double LineChartY(const LineChartLayout& layout, double value);

// What the band stands for, written on the chart.
extern const char* const BAND_NOTE;
