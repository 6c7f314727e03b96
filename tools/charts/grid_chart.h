// Pictures of grids of cells, generations 0 to 59 across and rows up, each cell filled with the
// colour map's colour for its value, beside one colour bar: the heatmap (a row per setting, mean
// fitness) and the alleles (a row per gene position, the share of 1s; one grid beside the other
// for each setting, all on the one colour scale). Each cell is labelled with what it stands for.
// Laid out into a picture's description; leans on chart_frame.h.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "tools/charts/chart_frame.h"
#include "tools/charts/chart_settings.h"
#include "tools/charts/summary.h"

struct GridPanel {
    // Over the panel when there are several ("discard 30 %"); empty for one.
    std::string label;
    // Bottom row first.
    std::vector<std::array<double, GENERATIONS>> rows;
};

struct Grid {
    std::vector<GridPanel> panels;
    std::vector<std::string> rowLabels;
    // Each row, and the value of a cell, in a cell's label: "gene 5", "share of 1s".
    std::vector<std::string> rowNames;
    std::string valueName;
    std::string rowTitle;
    std::string barTitle;
    std::string title;
    std::string description;
    // The values at the bottom and top of the colour bar.
    double low = 0;
    double high = 1;
};

// Mean fitness by setting; the colour bar spans the means, widened to steps of 0.05.
Grid HeatmapGrid(std::span<const SettingSummary> settings, Parameter varied, int seeds);
// The share of 1s by gene position, a panel per setting; the colour bar spans 0 to 1.
Grid AllelesGrid(std::span<const SettingSummary> settings, Parameter varied, int seeds);

struct GridLayout {
    Frame frame;
    // Where each panel's cells lie.
    std::vector<Box> panels;
    Box colourBar;
};

// The panels side by side over the plot; rows at most a third of the plot high, so that a grid
// of one or two rows is a strip across the middle of the plot rather than a block filling it.
GridLayout LayoutGrid(int width, int height, const Grid& grid, const FontMetrics& fonts);
// The cell of a panel's row and generation, on whole pixels so that neighbouring cells meet
// without a seam.
Box GridCell(const GridLayout& layout, const Grid& grid, int panel, int row, int generation);
// The colour-map position of a value: 0 at grid.low, 1 at grid.high.
double GridShade(const Grid& grid, double value);
Picture DrawGrid(const GridLayout& layout, const Grid& grid, const FontMetrics& fonts);
