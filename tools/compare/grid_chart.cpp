// Laying out and drawing the grid pictures.
#include "tools/compare/grid_chart.h"

#include <algorithm>
#include <cmath>

#include "tools/compare/canvas.h"
#include "tools/compare/picture_texts.h"

namespace {

// Turns setting summaries into a Grid of values and labels, places that grid beside a colour bar,
// and paints it with Cairo. The two builders fill the same structure, so layout, cell geometry and
// shading serve both pictures alike. A layout belongs to the Grid it was made from: the bar title
// sets the room kept at the side, and the row count divides the plot's height. Nothing is kept
// between calls.
double CellCentreX(const Box& plot, int generation) {
    return plot.x + plot.width * (generation + 0.5) / GENERATIONS;
}

}  // namespace

Grid HeatmapGrid(std::span<const SettingSummary> settings, Parameter varied) {
    Grid grid;
    // The bounds start crossed so that the first mean within 0 to 1 replaces both. With no
    // settings they stay crossed, and the lines below still give a usable range, 1 to 1.05.
    double low = 1;
    double high = 0;
    for (const SettingSummary& setting : settings) {
        std::array<double, GENERATIONS> row{};
        for (int generation = 0; generation < GENERATIONS; ++generation) {
            row[static_cast<std::size_t>(generation)] =
                setting.generations[static_cast<std::size_t>(generation)].mean;
            low = std::min(low, row[static_cast<std::size_t>(generation)]);
            high = std::max(high, row[static_cast<std::size_t>(generation)]);
        }
        grid.rows.push_back(row);
        grid.rowLabels.push_back(std::to_string(ValueIn(setting, varied)));
    }
    // Rounds outwards to twentieths: means from 0.52 to 0.83 give a bar from 0.5 to 0.85.
    grid.low = std::floor(low * 20) / 20;
    // At least one step above low, because GridShade divides by the difference: means all exactly
    // 0.5 give 0.5 to 0.55.
    grid.high = std::max(grid.low + 0.05, std::ceil(high * 20) / 20);
    grid.rowTitle = ParameterTitle(varied);
    grid.barTitle = "Mean fitness";
    return grid;
}

Grid AllelesGrid(const SettingSummary& setting) {
    Grid grid;
    for (int position = 0; position < GENE_POSITIONS; ++position) {
        std::array<double, GENERATIONS> row{};
        for (int generation = 0; generation < GENERATIONS; ++generation)
            row[static_cast<std::size_t>(generation)] =
                setting.shareOfOnes[static_cast<std::size_t>(generation)]
                                   [static_cast<std::size_t>(position)];
        // Position 0 goes in first and so becomes the bottom row.
        grid.rows.push_back(row);
        grid.rowLabels.push_back(std::to_string(position));
    }
    // low and high keep the Grid's defaults, 0 and 1, so pictures of different settings share one
    // colour scale.
    grid.rowTitle = "Gene position";
    grid.barTitle = "Share of 1s";
    return grid;
}

GridLayout LayoutGrid(int width, int height, const Grid& grid) {
    GridLayout layout;
    const double font = FontSizeFor(width, height);
    layout.frame = MakeFrame(width, height, ColourBarWidth(font, grid.barTitle));
    const Box& plot = layout.frame.plot;
    // The bar starts one and a half font sizes below the plot's top and ends level with its
    // bottom.
    layout.colourBar = {plot.x + plot.width + font * 1.5, plot.y + font * 1.5, font * 1.2,
                        plot.height - font * 1.5};
    return layout;
}

Box GridCell(const GridLayout& layout, const Grid& grid, int row, int generation) {
    const Box& plot = layout.frame.plot;
    const double rows = static_cast<double>(grid.rows.size());
    // Rounds edges, not widths: a cell's right edge comes from the same sum as its neighbour's
    // left edge, so they meet exactly. In a plot 100 wide from 0, the first edges are 0, 2, 3 and
    // 5, and the cells are 2, 1 and 2 wide.
    const double left = std::round(plot.x + plot.width * generation / GENERATIONS);
    const double right = std::round(plot.x + plot.width * (generation + 1) / GENERATIONS);
    // Rows count upwards while Cairo's y grows downwards: of four rows, row 0 covers the lowest
    // quarter.
    const double bottom = std::round(plot.y + plot.height * (1 - row / rows));
    const double top = std::round(plot.y + plot.height * (1 - (row + 1) / rows));
    return {left, top, right - left, bottom - top};
}

double GridShade(const Grid& grid, double value) {
    // Does not clamp: a value outside low to high gives a shade outside 0 to 1.
    return (value - grid.low) / (grid.high - grid.low);
}

void DrawGrid(cairo_t* cairo, const GridLayout& layout, const Grid& grid,
              const std::string& title) {
    const Frame& frame = layout.frame;
    const Box& plot = frame.plot;
    DrawBackgroundAndTitle(cairo, frame, title);

    // Cells edge to edge on whole pixels, so no antialiasing: it would leave faint seams.
    cairo_save(cairo);
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
    for (std::size_t row = 0; row < grid.rows.size(); ++row) {
        for (int generation = 0; generation < GENERATIONS; ++generation) {
            const Box cell = GridCell(layout, grid, static_cast<int>(row), generation);
            SetColour(cairo, MapColour(GridShade(
                                 grid, grid.rows[row][static_cast<std::size_t>(generation)])));
            cairo_rectangle(cairo, cell.x, cell.y, cell.width, cell.height);
            cairo_fill(cairo);
        }
    }
    // Brings antialiasing back for the axis and the text.
    cairo_restore(cairo);

    DrawGenerationAxis(cairo, frame, CellCentreX);
    UseFont(cairo, frame.font);
    cairo_set_line_width(cairo, frame.line);
    // As many row labels as fit without touching, always including the bottom row.
    const double rowHeight = plot.height / static_cast<double>(grid.rows.size());
    // With a font of 10 and rows 4 high, 13 / 4 rounds up to 4, so rows 0, 4, 8 and so on are
    // labelled.
    const auto stride =
        static_cast<std::size_t>(std::max(1.0, std::ceil(frame.font * 1.3 / rowHeight)));
    double labelsWidth = 0;
    for (std::size_t row = 0; row < grid.rows.size(); row += stride) {
        const double y = plot.y + plot.height - (row + 0.5) * rowHeight;
        cairo_set_source_rgb(cairo, 0.25, 0.25, 0.25);
        cairo_move_to(cairo, plot.x, y);
        cairo_line_to(cairo, plot.x - frame.font * 0.4, y);
        cairo_stroke(cairo);
        cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
        // Only labels that are drawn count towards the room the axis title must leave.
        labelsWidth = std::max(labelsWidth, TextWidth(cairo, grid.rowLabels[row]));
        DrawText(cairo, grid.rowLabels[row], plot.x - frame.font * 0.6, y, 1, 0.5);
    }
    DrawVerticalAxisTitle(cairo, frame, grid.rowTitle, labelsWidth);
    // The bar gets the same bounds that GridShade used, so its colours read true for the cells.
    DrawColourBar(cairo, frame, layout.colourBar, grid.low, grid.high, grid.barTitle);
}
