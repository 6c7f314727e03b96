// Laying out the line charts.
#include "tools/charts/line_chart.h"

#include <algorithm>
#include <cmath>

#include "tools/charts/number_text.h"
#include "tools/charts/picture_texts.h"

namespace {

// A band has this opacity in full with up to four series. Beyond that, DrawLineChart multiplies it
// by the square root of 4 / count, so sixteen bands get 0.08 each.
constexpr double BAND_ALPHA = 0.16;
constexpr Colour GRID_COLOUR{0.88, 0.88, 0.88};

// The points come from the same two functions as the bands' lower edges and the marks, so all of
// them coincide at every generation.
std::vector<Point> Path(const LineChartLayout& layout,
                        const std::array<double, GENERATIONS>& values) {
    std::vector<Point> points;
    for (int generation = 0; generation < GENERATIONS; ++generation)
        points.push_back({LineChartX(layout.frame.plot, generation),
                          LineChartY(layout, values[static_cast<std::size_t>(generation)])});
    return points;
}

// "discard 0 %, 30 %, 60 % and 90 %".
std::string ValuesInWords(const LineChart& chart) {
    std::string words = ParameterName(chart.varied);
    for (std::size_t index = 0; index < chart.series.size(); ++index) {
        // The first index is tested before the last, so a single value is written without "and":
        // "discard 30 %".
        words += index == 0 ? " " : index + 1 == chart.series.size() ? " and " : ", ";
        words += std::to_string(chart.series[index].value) + " %";
    }
    return words;
}

}  // namespace

const char* const BAND_NOTE = "shaded: 10-90 % of seeds";

// The settings must not be empty: the title needs the first one. The series keep the order of the
// settings.
LineChart MeansChart(std::span<const SettingSummary> settings, Parameter varied, int seeds,
                     bool autoYRange) {
    LineChart chart;
    chart.varied = varied;
    chart.bands = true;
    chart.axisTitle = "Mean fitness";
    chart.valueName = "mean fitness";
    for (const SettingSummary& setting : settings) {
        Series series;
        series.value = ValueIn(setting, varied);
        for (std::size_t g = 0; g < GENERATIONS; ++g) {
            series.line[g] = setting.generations[g].mean;
            series.low[g] = setting.generations[g].p10;
            series.high[g] = setting.generations[g].p90;
        }
        chart.series.push_back(series);
    }
    chart.title = PictureTitle("Mean fitness", settings.front(), seeds, varied);
    chart.description = "The mean fitness of the population in each of the " +
                        std::to_string(GENERATIONS) + " generations for " + ValuesInWords(chart) +
                        ": a line for the mean over the seeds, shaded from the 10th to the 90th " +
                        "percentile of the seeds.";
    if (autoYRange) {
        // The range is taken from the edges of the bands, not from the means, so that the shading
        // fits inside the plot.
        double low = 1;
        double high = 0;
        for (const Series& series : chart.series) {
            low = std::min(low, *std::min_element(series.low.begin(), series.low.end()));
            high = std::max(high, *std::max_element(series.high.begin(), series.high.end()));
        }
        // The upper limit is kept at least 0.01 above the lower, so that TickStep is not asked to
        // divide an empty range when all seeds agree.
        const double step = TickStep(low, std::max(high, low + 0.01), 6);
        // The limits move outwards to whole steps: with a step of 0.05, values from 0.62 to 0.83
        // give an axis from 0.60 to 0.85. The outer bounds keep the widening within 0 to 1.
        chart.yLow = std::max(0.0, std::floor(low / step) * step);
        chart.yHigh = std::min(1.0, std::ceil(high / step) * step);
        // When every value falls on one tick, such as 0.5, both limits land there and LineChartY
        // would divide by zero. One step is added on top, even if that passes 1.
        if (chart.yHigh <= chart.yLow) chart.yHigh = chart.yLow + step;
    }
    return chart;
}

LineChart DiversityChart(std::span<const SettingSummary> settings, Parameter varied, int seeds) {
    LineChart chart;
    chart.varied = varied;
    chart.axisTitle = "Genes in which two individuals differ";
    chart.valueName = "diversity";
    chart.decimals = 2;
    for (const SettingSummary& setting : settings) {
        Series series;
        series.value = ValueIn(setting, varied);
        // The summaries must hold their diversity. Only the line is filled in, as this chart has
        // no band edges to show.
        series.line = setting.diversity;
        chart.series.push_back(series);
    }
    chart.title = PictureTitle("Diversity", settings.front(), seeds, varied);
    chart.description = "The diversity of the population in each of the " +
                        std::to_string(GENERATIONS) + " generations for " + ValuesInWords(chart) +
                        ": the expected number of genes, of " + std::to_string(GENE_POSITIONS) +
                        ", in which two of its individuals differ, the mean over the seeds.";
    // Two individuals of a hundred differ in at most 16 * 2 * 50 * 50 / (100 * 99) = 8.08 genes
    // in expectation: one fixed axis for every chart, so that charts compare at a glance.
    chart.yHigh = 9;
    return chart;
}

// Dividing by one less than the number of generations puts generation 0 on the left edge and
// generation 59 on the right: a plot 590 wide has a point every 10 pixels. The grid pictures use
// cell centres instead.
double LineChartX(const Box& plot, int generation) {
    return plot.x + plot.width * generation / (GENERATIONS - 1);
}

// The lower limit maps to the plot's bottom and the upper to its top: with limits 0.60 and 0.85, a
// value of 0.7 lies 60 % of the way down. The limits must differ, and values outside them land
// outside the plot.
double LineChartY(const LineChartLayout& layout, double value) {
    const Box& plot = layout.frame.plot;
    return plot.y + plot.height * (1 - (value - layout.yLow) / (layout.yHigh - layout.yLow));
}

LineChartLayout LayoutLineChart(int width, int height, const LineChart& chart,
                                const FontMetrics& fonts) {
    LineChartLayout layout;
    const double font = FontSizeFor(width, height);
    const int count = static_cast<int>(chart.series.size());
    // Up to LEGEND_LINES series are named one by one beside the plot; more than that are read from
    // a colour bar, and the side margin and the colours depend on the same choice.
    const bool list = count <= LEGEND_LINES;
    double side = ColourBarWidth(fonts, font, ParameterTitle(chart.varied));
    if (list) {
        double widest = 0;
        for (const Series& series : chart.series)
            widest = std::max(widest, fonts.Width(SettingLabel(chart.varied, series.value), font));
        side = font * 2.6 + widest;
    }
    layout.frame = MakeFrame(width, height, side);
    // The limits are copied into the layout so that LineChartY can place values without the chart.
    layout.yLow = chart.yLow;
    layout.yHigh = chart.yHigh;
    int lowest = 0;
    int highest = 0;
    for (const Series& series : chart.series) {
        // The address test makes the first series set both limits. Without it, the starting zeros
        // would stay in place as the lowest when all values are positive.
        if (&series == &chart.series.front() || series.value < lowest) lowest = series.value;
        if (&series == &chart.series.front() || series.value > highest) highest = series.value;
    }
    for (const Series& series : chart.series) {
        if (list) {
            // The rank counts the smaller values, so colours follow the values and not the order
            // of the series: 30, 0 and 90 get ranks 1, 0 and 2. Equal values share a colour.
            int rank = 0;
            for (const Series& other : chart.series) rank += other.value < series.value;
            layout.colours.push_back(OrderedLineColour(rank, count));
        } else {
            // With a legend absent, a colour shows the value's true distance along the range: for
            // values from 0 to 90, 30 lies at 0.88 * 30 / 90 = 0.293 of the map. The minimum of 1
            // avoids dividing by zero when all values are equal.
            layout.colours.push_back(
                MapColour(LINE_MAP_TOP * (series.value - lowest) / std::max(1, highest - lowest)));
        }
    }
    const Box& plot = layout.frame.plot;
    const double left = plot.x + plot.width + font * 1.2;
    if (list) {
        for (int index = 0; index < count; ++index) {
            // This is the middle of the entry, and the swatch is a strip three line widths high
            // around it. At font size 10 the entries lie 8, 24 and 40 below the plot's top.
            const double y = plot.y + font * 0.8 + index * font * 1.6;
            layout.legend.push_back(
                {SettingLabel(chart.varied, chart.series[static_cast<std::size_t>(index)].value),
                 layout.colours[static_cast<std::size_t>(index)],
                 {left, y - layout.frame.line * 1.5, font * 1.6, layout.frame.line * 3}});
        }
    } else {
        // The legend stays empty in this case, which is how DrawLineChart knows to draw the bar.
        layout.colourBar = {left, plot.y + font * 1.5, font * 1.2, plot.height - font * 1.5};
    }
    return layout;
}

Picture DrawLineChart(const LineChartLayout& layout, const LineChart& chart,
                      const FontMetrics& fonts) {
    const Frame& frame = layout.frame;
    const Box& plot = frame.plot;
    Picture picture = StartPicture(frame, fonts, chart.title, chart.description);

    // The grid of the vertical axis and its labels.
    const double step = TickStep(layout.yLow, layout.yHigh, 6);
    double labelsWidth = 0;
    // The horizontal lines are added before the bands and strokes, so the data is painted over
    // them.
    for (const double value : Ticks(layout.yLow, layout.yHigh, step)) {
        const double y = LineChartY(layout, value);
        AddLine(picture, {plot.x, y}, {plot.x + plot.width, y}, GRID_COLOUR, frame.line * 0.7);
        const std::string label = TickLabel(value, step);
        labelsWidth = std::max(labelsWidth, fonts.Width(label, frame.font));
        AddText(picture, fonts, label, plot.x - frame.font * 0.5, y, 1, 0.5, frame.font,
                TEXT_COLOUR);
    }
    // The plot is passed as a single panel, and LineChartX puts the axis marks exactly under the
    // points.
    AddGenerationAxis(picture, fonts, frame, std::span(&plot, 1), LineChartX);
    AddVerticalAxisTitle(picture, fonts, frame, chart.axisTitle, labelsWidth);
    if (chart.bands)
        AddText(picture, fonts, BAND_NOTE, plot.x + plot.width,
                plot.y + plot.height + frame.font * 2.1, 1, 0, frame.font, AXIS_COLOUR);

    // The frame goes under the lines, so that their ends at generations 0 and 59 stay visible.
    AddOutline(picture, plot, AXIS_COLOUR, frame.line);
    // The bands and lines below refer to clip 0, so this must be the picture's first clip. It cuts
    // off whatever falls outside the axis limits.
    picture.clips.push_back(plot);
    const int count = static_cast<int>(chart.series.size());
    // All bands go in before the first line, so that no band tints the line of another series.
    if (chart.bands) {
        for (int index = 0; index < count; ++index) {
            const Series& series = chart.series[static_cast<std::size_t>(index)];
            Area band;
            band.points = Path(layout, series.high);
            // The outline runs along the upper edge from left to right and back along the lower
            // one, 120 points in all; both edges in the same direction would make it cross itself.
            // The counter is signed because the loop ends below zero.
            for (int generation = GENERATIONS - 1; generation >= 0; --generation)
                band.points.push_back(
                    {LineChartX(plot, generation),
                     LineChartY(layout, series.low[static_cast<std::size_t>(generation)])});
            band.colour = layout.colours[static_cast<std::size_t>(index)];
            // Many bands over each other would hide the plot: each is fainter the more there are.
            band.alpha = BAND_ALPHA * std::sqrt(std::min(1.0, 4.0 / count));
            band.clip = 0;
            picture.items.emplace_back(std::move(band));
        }
    }
    for (int index = 0; index < count; ++index) {
        Stroke line;
        line.points = Path(layout, chart.series[static_cast<std::size_t>(index)].line);
        line.colour = layout.colours[static_cast<std::size_t>(index)];
        // Lines are thinner once there are too many for a legend, so that close ones stay
        // distinguishable.
        line.width = frame.line * (count <= LEGEND_LINES ? 2 : 1.2);
        line.round = true;
        line.clip = 0;
        picture.items.emplace_back(std::move(line));
    }

    // A mark on each point, as wide as the step between generations allows.
    const double radius = std::min(frame.font * 0.6, plot.width / (GENERATIONS - 1) / 2);
    for (int index = 0; index < count; ++index) {
        const Series& series = chart.series[static_cast<std::size_t>(index)];
        const std::string setting = SettingLabel(chart.varied, series.value) + ", generation ";
        for (int generation = 0; generation < GENERATIONS; ++generation) {
            const auto g = static_cast<std::size_t>(generation);
            std::string label = setting + std::to_string(generation) + ": " + chart.valueName +
                                " " + FixedText(series.line[g], chart.decimals);
            // The band's limits are added to the text only when the series carry them, as in
            // "discard 30 %, generation 12: mean fitness 0.712 (10-90 %: 0.650 to 0.780)" with
            // three decimals.
            if (chart.bands)
                label += " (10-90 %: " + FixedText(series.low[g], chart.decimals) + " to " +
                         FixedText(series.high[g], chart.decimals) + ")";
            picture.marks.push_back(
                {{LineChartX(plot, generation), LineChartY(layout, series.line[g])},
                 radius,
                 label});
        }
    }

    for (const LegendEntry& entry : layout.legend) {
        picture.items.emplace_back(std::in_place_type<FilledBox>,
                                   FilledBox{entry.swatch, entry.colour});
        AddText(picture, fonts, entry.label, entry.swatch.x + entry.swatch.width + frame.font * 0.5,
                entry.swatch.y + entry.swatch.height / 2, 0, 0.5, frame.font, TEXT_COLOUR);
    }
    // A chart without series also has an empty legend, so the count is checked before the first
    // series is read.
    if (layout.legend.empty() && count > 0) {
        int low = chart.series.front().value;
        int high = low;
        for (const Series& series : chart.series) {
            low = std::min(low, series.value);
            high = std::max(high, series.value);
        }
        // The bar has to repeat the scale that LayoutLineChart used for the colours: the same
        // lowest and highest value, at least 1 apart, and the map only up to LINE_MAP_TOP. A
        // single value of 30 gives a bar from 30 to 31.
        AddColourBar(picture, fonts, frame, layout.colourBar, low, std::max(high, low + 1),
                     ParameterTitle(chart.varied), LINE_MAP_TOP);
    }
    return picture;
}
