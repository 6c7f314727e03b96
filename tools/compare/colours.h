// The colours of grelvian-compare's pictures: a perceptual colour map from dark violet through
// teal to yellow for heatmaps, colour bars and long lists of lines, and ten well-separated hues for
// a chart of a few lines. Channels run from 0 to 1.
#pragma once

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// t from 0 to 1 (clamped), dark to light.
Colour MapColour(double t);

// The colour of line index of count lines, for up to LINE_HUES lines: hues far apart.
constexpr int LINE_HUES = 10;
Colour LineColour(int index, int count);
