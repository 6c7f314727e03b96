// The shared parts of the pictures. The steps and labels of the ticks are worked out with exact
// operations only (no logarithm or power from the mathematics library, whose last bit may differ
// from one build to another), so that the tool and the page place every tick alike.
#include "tools/charts/chart_frame.h"

#include <algorithm>
#include <cmath>

#include "tools/charts/number_text.h"

namespace {

// 10 to the exponent, the nearest double to it.
double PowerOfTen(int exponent) {
    // The power is built as a positive one and divided once, so a negative exponent costs a single
    // rounding: -2 gives 1 / 100, not 0.1 * 0.1.
    double power = 1;
    for (int step = 0; step < std::abs(exponent); ++step) power *= 10;
    return exponent < 0 ? 1 / power : power;
}

// The ticks a generation axis labels, as many as fit the plot's width.
std::vector<int> GenerationTicks(double width, double font) {
    // The limits grow with the text: at a font of 14 pixels the seven labels need a plot 224 wide
    // and the three need 84.
    if (width >= font * 16) return {0, 10, 20, 30, 40, 50, 59};
    if (width >= font * 6) return {0, 30, 59};
    return {0, 59};
}

}  // namespace

double FontSizeFor(int width, int height) {
    // The tighter side decides, so text never outgrows the shorter direction: 1920 x 600 keeps 14
    // pixels. A 480 x 600 picture would get 7, which the floor raises to 8.
    return std::max(8.0, 14.0 * std::min(width / 960.0, height / 600.0));
}

double DrawingScale(int width, int height) {
    return FontSizeFor(width, height) / FontSizeFor(960, 600);
}

Frame MakeFrame(int width, int height, double sideWidth) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.font = FontSizeFor(width, height);
    frame.titleFont = frame.font * 1.3;
    frame.line = std::max(1.0, frame.font / 7);
    // The margins are multiples of the text sizes, so they grow with the labels they hold. At 960
    // x 600 with no side panel the font is 14, the left margin 72.8 and the right 21, which leaves
    // a plot 866.2 wide.
    const double left = frame.font * 5.2;
    const double right = sideWidth + frame.font * 1.5;
    const double top = frame.titleFont * 2.6;
    const double bottom = frame.font * 3.6;
    // The floor of 10 pixels keeps the plot's size positive even when the margins and side panel
    // use up the whole picture.
    frame.plot = {left, top, std::max(10.0, width - left - right),
                  std::max(10.0, height - top - bottom)};
    return frame;
}

Picture StartPicture(const Frame& frame, const FontMetrics& fonts, const std::string& title,
                     const std::string& description) {
    Picture picture;
    picture.width = frame.width;
    picture.height = frame.height;
    picture.title = title;
    picture.description = description;
    picture.items.push_back(FilledBox{
        {0, 0, static_cast<double>(frame.width), static_cast<double>(frame.height)}, {1, 1, 1}});
    // A long title on a narrow picture is set smaller rather than cut off.
    double size = frame.titleFont;
    const double room = frame.width - frame.font * 2;
    // Text width is taken as proportional to its size: a title 1200 pixels wide with room for 932
    // goes from 18.2 pixels to about 14.1.
    const double wide = fonts.Width(title, size, Weight::BOLD);
    if (wide > room) size *= room / wide;
    AddText(picture, fonts, title, frame.width / 2.0, frame.titleFont * 0.8, 0.5, 0, size,
            TEXT_COLOUR, Weight::BOLD);
    return picture;
}

void AddGenerationAxis(Picture& picture, const FontMetrics& fonts, const Frame& frame,
                       std::span<const Box> plots, double (*generationX)(const Box&, int)) {
    for (const Box& plot : plots) {
        const double bottom = plot.y + plot.height;
        for (const int generation : GenerationTicks(plot.width, frame.font)) {
            const double x = generationX(plot, generation);
            AddLine(picture, {x, bottom}, {x, bottom + frame.font * 0.4}, AXIS_COLOUR, frame.line);
            AddText(picture, fonts, std::to_string(generation), x, bottom + frame.font * 0.6, 0.5,
                    0, frame.font, AXIS_COLOUR);
        }
    }
    // There must be at least one plot, because front and back of an empty span are undefined. The
    // plots are expected from left to right, so that the title is centred under the whole row.
    const Box& first = plots.front();
    const Box& last = plots.back();
    AddText(picture, fonts, "Generations", (first.x + last.x + last.width) / 2,
            first.y + first.height + frame.font * 2.1, 0.5, 0, frame.font, AXIS_COLOUR);
}

void AddVerticalAxisTitle(Picture& picture, const FontMetrics& fonts, const Frame& frame,
                          const std::string& title, double labelsWidth) {
    AddUpwardText(picture, fonts, title, frame.plot.x - labelsWidth - frame.font * 1.9,
                  frame.plot.y + frame.plot.height / 2, frame.font, TEXT_COLOUR);
}

double TickStep(double low, double high, int ticks) {
    const double rough = (high - low) / ticks;
    // Written as a negation so that NaN is caught along with an empty or reversed range; the
    // search for an exponent below needs a positive number.
    if (!(rough > 0)) return 1;
    // The two loops leave the power of ten at or below the rough step, with the next one above it.
    // For 0 to 1 with 6 ticks the rough step is 0.167, the exponent becomes -1, and the first
    // factor to reach it gives 0.2.
    int exponent = 0;
    while (PowerOfTen(exponent) > rough) --exponent;
    while (PowerOfTen(exponent + 1) <= rough) ++exponent;
    const double power = PowerOfTen(exponent);
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) return factor * power;
    }
    // Reached when the rough step is over 5 times the power: 0.07 moves up to 0.1.
    return 10 * power;
}

std::string TickLabel(double value, double step) {
    // Counts the places down to the step's first digit, which is enough for steps of 1, 2 or 5
    // times a power of ten: 0.05 becomes 0.5, then 5, so two decimals. The small tolerance avoids
    // an extra decimal when rounding leaves the scaled step just under 1.
    int decimals = 0;
    for (double scaled = step; scaled < 1 - 1e-9 && decimals < 15; scaled *= 10) ++decimals;
    // A tick reached by adding steps may stop just short of zero, which would print as "-0".
    if (std::fabs(value) < step * 1e-6) value = 0;
    return FixedText(value, decimals);
}

std::vector<double> Ticks(double low, double high, double step) {
    std::vector<double> ticks;
    // The step must be positive or the loop would not end. The tolerances keep ticks at both ends
    // despite rounding: 0.2 added three times gives slightly more than 0.6, yet still counts as a
    // tick when high is 0.6.
    for (double value = std::ceil(low / step - 1e-9) * step; value <= high + step * 1e-6;
         value += step)
        ticks.push_back(value);
    return ticks;
}

double ColourBarWidth(const FontMetrics& fonts, double font, const std::string& title) {
    return std::max(font * 5.5, fonts.Width(title, font) + font * 0.5);
}

void AddColourBar(Picture& picture, const FontMetrics& fonts, const Frame& frame, const Box& bar,
                  double low, double high, const std::string& title, double mapTop) {
    Gradient gradient{bar, {}};
    // Twenty-one stops run from the low colour to the high one. With mapTop at 1, every second
    // stop falls on one of the colour map's own eleven.
    for (int stop = 0; stop <= 20; ++stop)
        gradient.stops.push_back(MapColour(mapTop * stop / 20.0));
    picture.items.push_back(std::move(gradient));
    AddOutline(picture, bar, AXIS_COLOUR, frame.line);
    const double step = TickStep(low, high, 6);
    for (const double value : Ticks(low, high, step)) {
        // Turned over because y grows downwards: low lands on the bar's bottom edge and high on
        // its top. High must be above low, as their difference is the divisor.
        const double y = bar.y + bar.height * (1 - (value - low) / (high - low));
        AddLine(picture, {bar.x + bar.width, y}, {bar.x + bar.width + frame.font * 0.3, y},
                AXIS_COLOUR, frame.line);
        AddText(picture, fonts, TickLabel(value, step), bar.x + bar.width + frame.font * 0.5, y, 0,
                0.5, frame.font, AXIS_COLOUR);
    }
    AddText(picture, fonts, title, bar.x, bar.y - frame.font * 0.6, 0, 1, frame.font, TEXT_COLOUR);
}
