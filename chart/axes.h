// The fixed furniture of the fitness chart: an L-shaped frame, ticks and numeric labels on both
// axes, and the two axis titles, the y title turned to read downward. Drawn into any context in
// MM_TEXT (pixels, y downward); reads and writes no global state.
#pragma once

#include "classic/classic.h"

// Both axes start at 0: the x axis runs along row `bottom` from `left` (0) to `right` (`xMax`),
// the y axis along column `left` from `bottom` (0) up to `top` (`yMax`). `labelBand` is the height
// of the band left free below the plot rectangle; it sizes the label font and places the titles.
// Interval counts below 1 or ranges that are not positive draw nothing.
void DrawAxes(HDC hdc, SHORT labelBand, SHORT left, SHORT top, SHORT right, SHORT bottom,
              SHORT xTicks, float xMax, const char* xFormat, const char* xTitle, SHORT yTicks,
              float yMax, const char* yFormat, const char* yTitle);
