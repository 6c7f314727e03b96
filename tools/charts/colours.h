// The colours of the comparison's pictures: one perceptual, colour-blind-safe colour map from dark
// violet through teal to yellow, for heatmaps, colour bars and the lines of an ordered parameter,
// whose lightness rises all along it, so that a larger value always reads as a lighter line.
// Channels run from 0 to 1.
#pragma once

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// t from 0 to 1 (clamped), dark to light.
Colour MapColour(double t);

// How far along the map lines go: its light end is too pale for a line on white.
constexpr double LINE_MAP_TOP = 0.88;
// The colour of the line of rank index (0 the smallest value) of count lines, spread evenly over
// the map from its dark end to LINE_MAP_TOP.
Colour OrderedLineColour(int index, int count);
