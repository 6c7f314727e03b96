// Size search. The cell grows with the size by whole pixels but may skip a height (when ascent
// and descent both round up at once, or between two whole sizes), so the search runs over
// 1/64-pixel steps and a cell that still falls short gets the rest as internal leading.
#include "platform/raster/font_sizing.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace platform {

namespace {

int ScaledUp(int units, long size, int unitsPerEm) {
    const std::int64_t denominator = std::int64_t{64} * unitsPerEm;
    const std::int64_t scaled = std::int64_t{units} * size;
    return static_cast<int>((scaled + denominator - 1) / denominator);
}

int CellAt(const DesignMetrics& design, long size) {
    return ScaledUp(design.ascent, size, design.unitsPerEm) +
           ScaledUp(design.descent, size, design.unitsPerEm);
}

SizeChoice Choice(const DesignMetrics& design, long size) {
    SizeChoice choice;
    choice.size = size;
    choice.ascent = ScaledUp(design.ascent, size, design.unitsPerEm);
    choice.descent = ScaledUp(design.descent, size, design.unitsPerEm);
    choice.em = static_cast<int>((size + 32) / 64);
    return choice;
}

}  // namespace

SizeChoice ChooseSize(const DesignMetrics& design, int height) {
    assert(design.unitsPerEm > 0 && "a face has a positive em square");
    const DesignMetrics usable{design.unitsPerEm, std::max(design.ascent, 0),
                               std::max(design.descent, 0)};
    if (height == 0) height = DEFAULT_CELL_HEIGHT;
    height = std::clamp(height, -LARGEST_FONT_HEIGHT, LARGEST_FONT_HEIGHT);

    if (height < 0) {
        SizeChoice choice = Choice(usable, long{-height} * 64);
        // A face whose ascent and descent span less than its em still gets a cell of one em.
        if (choice.CellHeight() < choice.em) choice.ascent += choice.em - choice.CellHeight();
        return choice;
    }

    // The largest size, no larger than an em of height pixels, whose cell fits.
    long low = 1;
    long high = long{height} * 64;
    while (low < high) {
        const long middle = low + (high - low + 1) / 2;
        if (CellAt(usable, middle) <= height)
            low = middle;
        else
            high = middle - 1;
    }
    long size = low;
    // Whole pixel sizes hint best; take the whole size below when it gives the same cell.
    const long whole = size / 64 * 64;
    if (whole > 0 && CellAt(usable, whole) == CellAt(usable, size)) size = whole;

    SizeChoice choice = Choice(usable, size);
    if (choice.CellHeight() < height) choice.ascent += height - choice.CellHeight();
    // Only a one-pixel cell can be smaller than the smallest size's; it keeps the ascent.
    if (choice.CellHeight() > height) {
        choice.ascent = std::min(choice.ascent, height);
        choice.descent = height - choice.ascent;
    }
    choice.em = std::min(choice.em, height);
    return choice;
}

}  // namespace platform
