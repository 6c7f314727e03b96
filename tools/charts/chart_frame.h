// What the comparison's pictures share: the plot area within the picture, the white ground and
// the title, the generation axis, the vertical axis title, the colour bar and the ticks' steps
// and labels, all added to a picture's description. Sizes follow the picture's size so that a
// larger picture is drawn larger, not enlarged. Coordinates are pixels from the top left corner,
// y downwards. Leans on picture.h and the fonts' metrics; draws nothing itself.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "tools/charts/picture.h"

constexpr Colour TEXT_COLOUR{0.1, 0.1, 0.1};
constexpr Colour AXIS_COLOUR{0.25, 0.25, 0.25};

struct Frame {
    int width = 0;
    int height = 0;
    Box plot;
    // Text sizes and the width of lines, in pixels.
    double font = 0;
    double titleFont = 0;
    double line = 0;
};

// The text size for a picture of this size.
double FontSizeFor(int width, int height);
// How many times larger than in the default 960 x 600 picture a picture of this size draws its
// text and lines: shown at that many times 96 pixels to the inch, it has its intended size.
double DrawingScale(int width, int height);
// The plot area for a picture with room for the title, the axes' labels and, on the right, a
// side panel (legend or colour bar) of sideWidth pixels.
Frame MakeFrame(int width, int height, double sideWidth);

// A picture of the frame's size on white, with the title centred above the plot.
Picture StartPicture(const Frame& frame, const FontMetrics& fonts, const std::string& title,
                     const std::string& description);
// The generation axis under each plot, 0 to 59, labelled at 0, 10, ..., 50 and 59 (fewer on a
// narrow plot), with "Generations" under them all; generationX gives a generation's x.
void AddGenerationAxis(Picture& picture, const FontMetrics& fonts, const Frame& frame,
                       std::span<const Box> plots, double (*generationX)(const Box&, int));
// The title of the vertical axis, turned a quarter, left of labels labelsWidth wide.
void AddVerticalAxisTitle(Picture& picture, const FontMetrics& fonts, const Frame& frame,
                          const std::string& title, double labelsWidth);
// A vertical colour bar of the colour map from 0 to mapTop, standing for low at the bottom to high
// at the top, with labelled ticks and a title above it.
void AddColourBar(Picture& picture, const FontMetrics& fonts, const Frame& frame, const Box& bar,
                  double low, double high, const std::string& title, double mapTop = 1);
// The width a colour bar with its labels and title takes.
double ColourBarWidth(const FontMetrics& fonts, double font, const std::string& title);

// A number with as many decimals as the step between ticks needs ("0.5", "0.25", "60").
std::string TickLabel(double value, double step);
// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` ticks over the range.
double TickStep(double low, double high, int ticks);
// The ticks from low to high at the step's multiples.
std::vector<double> Ticks(double low, double high, double step);
