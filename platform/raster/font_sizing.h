// From a requested height to a FreeType size and whole-pixel vertical metrics. Pure arithmetic
// on a face's design metrics, so that it is tested without any font file.
//
// Ascent and descent are the design values scaled and rounded up, so that every glyph the face
// means to keep inside its cell lies inside it.
#pragma once

namespace platform {

// In font units; descent is positive below the baseline.
struct DesignMetrics {
    int unitsPerEm = 0;
    int ascent = 0;
    int descent = 0;
};

struct SizeChoice {
    long size = 0;    // pixels per em in 26.6 fixed point, as FreeType takes it
    int ascent = 0;   // whole pixels above the baseline
    int descent = 0;  // whole pixels below it
    int em = 0;       // the character height: cell height less internal leading

    int CellHeight() const { return ascent + descent; }
    int InternalLeading() const { return CellHeight() - em; }
};

// Heights beyond this magnitude are drawn at this size: larger ones only come from bad input.
constexpr int LARGEST_FONT_HEIGHT = 1000;
// The cell height of a request that names no height.
constexpr int DEFAULT_CELL_HEIGHT = 16;

// height < 0: an em of -height pixels; height > 0: a cell of height pixels, at the largest size
// whose cell fits (a whole number of pixels per em where one fits exactly); 0: the default cell.
SizeChoice ChooseSize(const DesignMetrics& design, int height);

}  // namespace platform
