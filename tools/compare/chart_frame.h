// What the pictures of grelvian-compare share: the plot area within the picture, the title, the
// generation axis, text placed by an anchor, and the colour bar. Sizes follow the picture's size
// so that a larger picture is drawn larger, not enlarged. Coordinates are pixels from the top
// left corner, y downwards.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/compare/colours.h"

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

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
// The plot area for a picture with room for the title, the axes' labels and, on the right, a
// side panel (legend or colour bar) of sideWidth pixels.
Frame MakeFrame(int width, int height, double sideWidth);

// Fills the picture with white and draws the title centred above the plot.
void DrawBackgroundAndTitle(cairo_t* cairo, const Frame& frame, const std::string& title);
// The generation axis under the plot, 0 to 59, labelled at 0, 10, ..., 50 and 59; generationX
// gives a generation's x.
void DrawGenerationAxis(cairo_t* cairo, const Frame& frame, double (*generationX)(const Box&, int));
// The title of the vertical axis, turned a quarter, left of the labels.
void DrawVerticalAxisTitle(cairo_t* cairo, const Frame& frame, const std::string& title,
                           double labelsWidth);

// Text whose anchor point (ax, ay: 0 left/top, 0.5 centre, 1 right/bottom) lies at (x, y); the
// vertical anchor uses the font's ascent, so that baselines line up.
void DrawText(cairo_t* cairo, const std::string& text, double x, double y, double ax, double ay);

void SetColour(cairo_t* cairo, const Colour& colour, double alpha = 1);

// A vertical colour bar of the colour map from 0 to mapTop, standing for low at the bottom to high
// at the top, with labelled ticks and a title above it.
void DrawColourBar(cairo_t* cairo, const Frame& frame, const Box& bar, double low, double high,
                   const std::string& title, double mapTop = 1);
// The width a colour bar with its labels and title takes.
double ColourBarWidth(double font, const std::string& title);

// A number with as many decimals as the step between ticks needs ("0.5", "0.25", "60").
std::string TickLabel(double value, double step);
// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` ticks over the range.
double TickStep(double low, double high, int ticks);
