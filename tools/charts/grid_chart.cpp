// Laying out the grid pictures.
#include "tools/charts/grid_chart.h"

#include <algorithm>
#include <cmath>

#include "tools/charts/number_text.h"
#include "tools/charts/picture_texts.h"

namespace {

// The half step puts axis marks under the middle of a cell rather than at its edge: on a plot 600
// wide starting at 0, generation 0 lies at 5 and generation 59 at 595.
double CellCentreX(const Box& plot, int generation) {
    return plot.x + plot.width * (generation + 0.5) / GENERATIONS;
}

}  // namespace

// The settings must not be empty, since the title is built from the first one. Their order becomes
// the order of the rows, the first at the bottom.
Grid HeatmapGrid(std::span<const SettingSummary> settings, Parameter varied, int seeds) {
    Grid grid;
    GridPanel panel;
    // The limits start at the wrong ends of 0 to 1, so that the first mean within that range
    // replaces both.
    double low = 1;
    double high = 0;
    for (const SettingSummary& setting : settings) {
        std::array<double, GENERATIONS> row{};
        for (std::size_t g = 0; g < GENERATIONS; ++g) {
            row[g] = setting.generations[g].mean;
            low = std::min(low, row[g]);
            high = std::max(high, row[g]);
        }
        panel.rows.push_back(row);
        // The labels and names are pushed in step with the panel's rows, because DrawGrid looks
        // all three up by the same row index.
        grid.rowLabels.push_back(std::to_string(ValueIn(setting, varied)));
        grid.rowNames.push_back(SettingLabel(varied, ValueIn(setting, varied)));
    }
    grid.valueName = "mean fitness";
    grid.panels.push_back(std::move(panel));
    // Means from 0.62 to 0.83 give a scale from 0.60 to 0.85. When all means are exactly 0.5,
    // floor and ceiling coincide, and the minimum width of 0.05 keeps GridShade from dividing by
    // zero.
    grid.low = std::floor(low * 20) / 20;
    grid.high = std::max(grid.low + 0.05, std::ceil(high * 20) / 20);
    grid.rowTitle = ParameterTitle(varied);
    grid.barTitle = "Mean fitness";
    grid.title =
        PictureTitle("Mean fitness by " + std::string(ParameterName(varied)) + " and generation",
                     settings.front(), seeds, varied);
    grid.description = "A row for each value of " + std::string(ParameterName(varied)) +
                       ", a column for each of the " + std::to_string(GENERATIONS) +
                       " generations, each cell coloured by the mean fitness over the seeds.";
    return grid;
}

// The grid keeps its default limits of 0 and 1, so a share is its own position on the colour map
// and panels can be compared directly. As in HeatmapGrid, at least one setting is needed.
Grid AllelesGrid(std::span<const SettingSummary> settings, Parameter varied, int seeds) {
    Grid grid;
    for (const SettingSummary& setting : settings) {
        GridPanel panel;
        // DrawGrid takes an empty label as the sign to draw nothing above the panel and to leave
        // the setting out of the cells' labels.
        if (settings.size() > 1) panel.label = SettingLabel(varied, ValueIn(setting, varied));
        for (std::size_t position = 0; position < GENE_POSITIONS; ++position) {
            std::array<double, GENERATIONS> row{};
            // The summary stores a list of genes per generation; this turns it round into a row of
            // generations per gene.
            for (std::size_t g = 0; g < GENERATIONS; ++g) row[g] = setting.shareOfOnes[g][position];
            panel.rows.push_back(row);
        }
        grid.panels.push_back(std::move(panel));
    }
    // One set of row labels serves all panels, since each has the same gene positions in the same
    // order.
    for (int position = 0; position < GENE_POSITIONS; ++position) {
        grid.rowLabels.push_back(std::to_string(position));
        grid.rowNames.push_back("gene " + std::to_string(position));
    }
    grid.valueName = "share of 1s";
    grid.rowTitle = "Gene position";
    grid.barTitle = "Share of 1s";
    // One setting: every parameter is named in the title.
    grid.title = PictureTitle("Share of 1s at each gene position", settings.front(), seeds,
                              settings.size() > 1 ? std::optional(varied) : std::nullopt);
    grid.description = "A row for each of the " + std::to_string(GENE_POSITIONS) +
                       " gene positions, gene 0 the least valuable at the bottom, a column for " +
                       "each of the " + std::to_string(GENERATIONS) +
                       " generations, each cell coloured by the share of individuals carrying a "
                       "1 there, over all the seeds" +
                       (settings.size() > 1 ? "; a grid for each value of " +
                                                  std::string(ParameterName(varied)) + "."
                                            : ".");
    return grid;
}

GridLayout LayoutGrid(int width, int height, const Grid& grid, const FontMetrics& fonts) {
    GridLayout layout;
    const double font = FontSizeFor(width, height);
    layout.frame = MakeFrame(width, height, ColourBarWidth(fonts, font, grid.barTitle));
    // This is a reference, so the changes below also reach the frame that DrawGrid hands to the
    // axis and title helpers.
    Box& plot = layout.frame.plot;
    // The bar is placed before the plot shrinks, so it keeps its full height however few rows
    // there are. It starts 1.5 font sizes lower and is shorter by as much, so it ends level with
    // the original plot's bottom.
    layout.colourBar = {plot.x + plot.width + font * 1.5, plot.y + font * 1.5, font * 1.2,
                        plot.height - font * 1.5};
    const auto panels = static_cast<double>(grid.panels.size());
    if (grid.panels.size() > 1) {
        // Room for the panels' labels above them.
        plot.y += font * 1.4;
        plot.height -= font * 1.4;
    }
    const auto rows = static_cast<double>(grid.rowLabels.size());
    // On a plot 300 high, one row is 100 high instead of 300, two rows take 200 together, and from
    // three rows on the whole height is used.
    const double rowHeight = std::min(plot.height / rows, plot.height / 3);
    const double used = rowHeight * rows;
    // The strip is centred with the old height, so this has to come before the height is
    // overwritten: one row of 100 in 300 moves down by 100.
    plot.y += (plot.height - used) / 2;
    plot.height = used;
    const double gap = panels > 1 ? font * 1.2 : 0;
    // Only the gaps between panels are taken off: four panels over a width of 640 with gaps of 20
    // are (640 - 60) / 4 = 145 wide each.
    const double panelWidth = (plot.width - gap * (panels - 1)) / panels;
    for (std::size_t panel = 0; panel < grid.panels.size(); ++panel)
        layout.panels.push_back({plot.x + static_cast<double>(panel) * (panelWidth + gap), plot.y,
                                 panelWidth, plot.height});
    return layout;
}

Box GridCell(const GridLayout& layout, const Grid& grid, int panel, int row, int generation) {
    const Box& plot = layout.panels[static_cast<std::size_t>(panel)];
    const double rows = static_cast<double>(grid.rowLabels.size());
    // Edges are rounded, not widths, and a cell's right edge comes from the same expression as its
    // neighbour's left. On a plot 100 wide from 0, generation 0 spans 0 to 2 and generation 1
    // spans 2 to 3, so widths may differ by a pixel.
    const double left = std::round(plot.x + plot.width * generation / GENERATIONS);
    const double right = std::round(plot.x + plot.width * (generation + 1) / GENERATIONS);
    // Vertical positions grow downwards while rows count upwards, hence the subtraction from 1.
    // With 16 rows on a plot 160 high from 0, row 0 lies between 150 and 160.
    const double bottom = std::round(plot.y + plot.height * (1 - row / rows));
    const double top = std::round(plot.y + plot.height * (1 - (row + 1) / rows));
    return {left, top, right - left, bottom - top};
}

// The limits must differ, which both grid builders see to. A value of 0.7 on a scale from 0.60 to
// 0.85 gives 0.4. Values outside the scale are not cut off here; MapColour clamps them.
double GridShade(const Grid& grid, double value) {
    return (value - grid.low) / (grid.high - grid.low);
}

Picture DrawGrid(const GridLayout& layout, const Grid& grid, const FontMetrics& fonts) {
    const Frame& frame = layout.frame;
    Picture picture = StartPicture(frame, fonts, grid.title, grid.description);
    std::size_t cellCount = 0;
    for (const GridPanel& cells : grid.panels) cellCount += cells.rows.size() * GENERATIONS;
    // The cells and a few hundred axis marks, labels and colour steps, without moving thousands
    // of items each time the list grows.
    picture.items.reserve(picture.items.size() + cellCount + 512);
    for (std::size_t panel = 0; panel < grid.panels.size(); ++panel) {
        const GridPanel& cells = grid.panels[panel];
        for (std::size_t row = 0; row < cells.rows.size(); ++row) {
            // What the cells of the row say before their generation and value.
            const std::string rowLabel =
                (cells.label.empty() ? "" : cells.label + ", ") + grid.rowNames[row];
            for (int generation = 0; generation < GENERATIONS; ++generation) {
                const Box cell = GridCell(layout, grid, static_cast<int>(panel),
                                          static_cast<int>(row), generation);
                const double value = cells.rows[row][static_cast<std::size_t>(generation)];
                // Each cell starts from a fresh copy of the row's text, since appending to the
                // shared one would pile up earlier generations. A finished label reads like
                // "discard 30 %, gene 5, generation 12: share of 1s 0.250".
                std::string label = rowLabel;
                label.append(", generation ")
                    .append(std::to_string(generation))
                    .append(": ")
                    .append(grid.valueName)
                    .append(" ")
                    .append(FixedText(value, 3));
                picture.items.emplace_back(
                    std::in_place_type<FilledBox>,
                    FilledBox{cell, MapColour(GridShade(grid, value)), 1, true, std::move(label)});
            }
        }
        // The label sits in the strip that LayoutGrid cleared above the panels, centred on its own
        // panel.
        if (!cells.label.empty()) {
            const Box& box = layout.panels[panel];
            AddText(picture, fonts, cells.label, box.x + box.width / 2, box.y - frame.font * 0.5,
                    0.5, 1, frame.font, TEXT_COLOUR);
        }
    }
    AddGenerationAxis(picture, fonts, frame, layout.panels, CellCentreX);

    // As many row labels as fit without touching, always including the bottom row.
    const Box& first = layout.panels.front();
    const double rowHeight = first.height / static_cast<double>(grid.rowLabels.size());
    // At font size 12 a label needs 15.6 pixels; with rows 10 high that is 1.56 rows, rounded up
    // to every second row. The minimum of 1 keeps the loop below advancing.
    const auto stride =
        static_cast<std::size_t>(std::max(1.0, std::ceil(frame.font * 1.3 / rowHeight)));
    double labelsWidth = 0;
    for (std::size_t row = 0; row < grid.rowLabels.size(); row += stride) {
        const double y = first.y + first.height - (static_cast<double>(row) + 0.5) * rowHeight;
        AddLine(picture, {first.x, y}, {first.x - frame.font * 0.4, y}, AXIS_COLOUR, frame.line);
        // Only labels actually drawn count towards the width that AddVerticalAxisTitle is given
        // for placing the title beside them.
        labelsWidth = std::max(labelsWidth, fonts.Width(grid.rowLabels[row], frame.font));
        AddText(picture, fonts, grid.rowLabels[row], first.x - frame.font * 0.6, y, 1, 0.5,
                frame.font, TEXT_COLOUR);
    }
    AddVerticalAxisTitle(picture, fonts, frame, grid.rowTitle, labelsWidth);
    AddColourBar(picture, fonts, frame, layout.colourBar, grid.low, grid.high, grid.barTitle);
    return picture;
}
