// The layout of the default background picture as a tone (0 darkest, 1 white, on the ramp of
// tone_ramp.h) at every pixel of the 622 x 321 main window: a soft blue-green field with a fine
// diagonal hatch, a thin dark frame at the window's edge, a light card behind the instruction
// texts and controls, and a light mat with a fine border and a soft shadow around the chart area.
// Pixel (0, 0) is the window's top-left corner, y grows downward. Deterministic; no file output.
#pragma once

#include "chart/chart_area.h"

namespace background {

constexpr int PICTURE_WIDTH = 622;
constexpr int PICTURE_HEIGHT = 321;

// Where the main window puts what the picture frames (half-open: right and bottom outside).
struct Box {
    int left;
    int top;
    int right;
    int bottom;
};
constexpr Box TEXT_AREA = {50, 56, 250, 200};
constexpr Box CHART_AREA = {CHART_LEFT, CHART_TOP, CHART_LEFT + CHART_WIDTH,
                            CHART_TOP + CHART_HEIGHT};

// The tone at a pixel centre, in [0, 1].
double BackgroundTone(int x, int y);

}  // namespace background
