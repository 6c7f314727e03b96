// Straight lines into a surface, clipped to a rectangle and the surface.
//
// Coordinates are surface pixels, y downward; the point (x, y) names the pixel whose upper-left
// corner is (x, y), its centre being (x + 0.5, y + 0.5).
//
// One-pixel lines (width 0 or 1) follow the classic rule: every pixel from the start up to the
// end is drawn, the end pixel itself excluded, so a polyline draws each joint once. Horizontal,
// vertical and 45-degree lines are exact; any other line takes, at each step of its longer axis,
// the pixel nearest the ideal line, a tie going to the pixel nearer the start (Bresenham).
//
// Wider lines are the geometric pen: every pixel whose centre lies within width / 2 (inclusive)
// of the segment, which makes round ends reaching width / 2 past both end points, both included.
// For an odd width the segment joins the centres of the two end pixels; for an even width it
// joins their upper-left corners, so that an even line lies symmetric on pixel boundaries: a
// horizontal 2-pixel line from (x0, y) to (x1, y) covers rows y - 1 and y, columns x0 - 1 to x1.
#pragma once

#include "platform/raster/surface.h"

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

void DrawLine(Surface& surface, Point from, Point to, int width, Pixel color, const Rect& clip);

}  // namespace platform
