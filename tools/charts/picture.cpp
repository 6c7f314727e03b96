// The helpers that place text and lines in a description.
#include "tools/charts/picture.h"

namespace {

// Only three anchors exist, so a fraction goes to the nearest: below 0.25 is START, 0.25 up to but
// not including 0.75 is MIDDLE, and the rest is END.
Anchor AnchorOf(double ax) {
    if (ax >= 0.75) return Anchor::END;
    if (ax >= 0.25) return Anchor::MIDDLE;
    return Anchor::START;
}

}  // namespace

// Across, x is stored unshifted and the anchor carries the alignment. Down, the baseline is worked
// out here: with y 50 and an ascent of 10, ay 0 puts it at 60, ay 0.5 at 55 and ay 1 at 50.
void AddText(Picture& picture, const FontMetrics& fonts, const std::string& text, double x,
             double y, double ax, double ay, double size, Colour colour, Weight weight) {
    Text item;
    item.text = text;
    item.anchor = AnchorOf(ax);
    item.size = size;
    item.weight = weight;
    item.colour = colour;
    item.width = fonts.Width(text, size, weight);
    item.at = {x, y + fonts.Ascent(size, weight) * (1 - ay)};
    picture.items.push_back(std::move(item));
}

// After the quarter turn the text runs along the y axis, so the MIDDLE anchor centres it on y,
// while x alone sets where its top edge falls.
void AddUpwardText(Picture& picture, const FontMetrics& fonts, const std::string& text, double x,
                   double y, double size, Colour colour) {
    Text item;
    item.text = text;
    item.anchor = Anchor::MIDDLE;
    item.size = size;
    item.colour = colour;
    item.turn = -90;
    item.width = fonts.Width(text, size);
    // Turned upwards, the baseline lies the ascent to the right of the top edge.
    item.at = {x + fonts.Ascent(size), y};
    picture.items.push_back(std::move(item));
}

void AddLine(Picture& picture, Point from, Point to, Colour colour, double width) {
    Stroke line;
    line.points = {from, to};
    line.colour = colour;
    line.width = width;
    picture.items.push_back(std::move(line));
}

void AddOutline(Picture& picture, const Box& box, Colour colour, double width) {
    Stroke outline;
    outline.points = {{box.x, box.y},
                      {box.x + box.width, box.y},
                      {box.x + box.width, box.y + box.height},
                      {box.x, box.y + box.height}};
    // Closing the stroke draws the fourth side, so the first corner is not repeated in the points.
    outline.closed = true;
    outline.colour = colour;
    outline.width = width;
    picture.items.push_back(std::move(outline));
}
