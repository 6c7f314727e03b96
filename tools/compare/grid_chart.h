// Pictures of a grid of cells, generations 0 to 59 across and rows up, each cell filled with the
// colour map's colour for its value, beside a colour bar: the heatmap (a row per setting, mean
// fitness) and the alleles (a row per gene position, the share of 1s). Leans on chart_frame.h.
#pragma once

#include <cairo.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "tools/compare/chart_frame.h"
#include "tools/compare/compare_options.h"
#include "tools/compare/summary.h"

struct Grid {
    // Bottom row first.
    std::vector<std::array<double, GENERATIONS>> rows;
    std::vector<std::string> rowLabels;
    std::string rowTitle;
    std::string barTitle;
    // The values at the bottom and top of the colour bar.
    double low = 0;
    double high = 1;
};

// Mean fitness by setting; the colour bar spans the means, widened to steps of 0.05.
Grid HeatmapGrid(std::span<const SettingSummary> settings, Parameter varied);
// The share of 1s by gene position; the colour bar spans 0 to 1.
Grid AllelesGrid(const SettingSummary& setting);

struct GridLayout {
    Frame frame;
    Box colourBar;
};

GridLayout LayoutGrid(int width, int height, const Grid& grid);
// The cell of row and generation, on whole pixels so that neighbouring cells meet without a seam.
Box GridCell(const GridLayout& layout, const Grid& grid, int row, int generation);
// The colour-map position of a value: 0 at grid.low, 1 at grid.high.
double GridShade(const Grid& grid, double value);
void DrawGrid(cairo_t* cairo, const GridLayout& layout, const Grid& grid, const std::string& title);
