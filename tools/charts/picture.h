// The description of a picture, made by the charts' layout and read by the drawers (Cairo for PNG,
// the SVG writer): boxes, lines, filled areas, a colour gradient and text with its anchor, size,
// weight, colour and turn, in the order they are painted. Coordinates are pixels from the top left
// corner, y downwards; sizes and line widths are pixels too. Holds no drawing code.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "tools/charts/colours.h"
#include "tools/charts/font_metrics.h"

struct Point {
    double x = 0;
    double y = 0;
};

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// A filled rectangle; a crisp one lies on whole pixels and is painted without antialiasing, so
// that neighbours meet without a seam. A labelled one (a heatmap's cell) says what it stands for
// to a reader that points at it.
struct FilledBox {
    Box box;
    Colour colour;
    double alpha = 1;
    bool crisp = false;
    std::string label = {};
};

// A line through the points, closed back to the first when closed; a round one has round joins
// and ends, the others mitred joins and flat ends.
struct Stroke {
    std::vector<Point> points;
    Colour colour;
    double width = 1;
    double alpha = 1;
    bool closed = false;
    bool round = false;
    // Index into Picture::clips, or -1.
    int clip = -1;
};

// The polygon through the points, filled.
struct Area {
    std::vector<Point> points;
    Colour colour;
    double alpha = 1;
    int clip = -1;
};

// A box filled with colours evenly spaced from its bottom edge to its top edge.
struct Gradient {
    Box box;
    std::vector<Colour> stops;
};

enum class Anchor { START, MIDDLE, END };

// One line of text whose baseline passes through at; anchor says which of its start, middle or end
// lies there. Turned by turn degrees clockwise about at (-90 reads upwards).
struct Text {
    std::string text;
    Point at;
    Anchor anchor = Anchor::START;
    double size = 12;
    Weight weight = Weight::REGULAR;
    Colour colour;
    double turn = 0;
    // The advance width, as measured for the layout.
    double width = 0;
};

using PictureItem = std::variant<FilledBox, Stroke, Area, Gradient, Text>;

// A point of the data, unseen, that says what it stands for to a reader that points at it:
// a tooltip in an SVG viewer, a value the page shows when a point is hovered or focused.
struct Mark {
    Point at;
    double radius = 1;
    std::string label;
};

struct Picture {
    int width = 0;
    int height = 0;
    // What the picture shows, in a line and in a sentence or two, for readers that cannot see it.
    std::string title;
    std::string description;
    std::vector<Box> clips;
    std::vector<PictureItem> items;
    // Over everything, painted by no drawer.
    std::vector<Mark> marks;
};

// Text whose anchor point (ax, ay: 0 left/top, 0.5 centre, 1 right/bottom) lies at (x, y), upright;
// the vertical anchor uses the face's ascent, so that baselines line up.
void AddText(Picture& picture, const FontMetrics& fonts, const std::string& text, double x,
             double y, double ax, double ay, double size, Colour colour,
             Weight weight = Weight::REGULAR);
// Text reading upwards, its middle at (x, y) and its top edge to the left: an axis title.
void AddUpwardText(Picture& picture, const FontMetrics& fonts, const std::string& text, double x,
                   double y, double size, Colour colour);
// A straight line from one point to another.
void AddLine(Picture& picture, Point from, Point to, Colour colour, double width);
// The outline of a box.
void AddOutline(Picture& picture, const Box& box, Colour colour, double width);
