// Where the real program's controls and chart are in its main window, in the window's client
// pixels (the window has no frame), and the names of its windows.
#pragma once

#include "chart/chart_area.h"
#include "tests/support/window_picture.h"

namespace e2e {

inline constexpr char MAIN_TITLE[] = "Grelvian";
inline constexpr char RANGE_ERROR_TITLE[] = "Range Error";

inline constexpr int WINDOW_WIDTH = 622;
inline constexpr int WINDOW_HEIGHT = 321;
inline constexpr testing_display::Area EDIT_BOX{111, 170, 191, 195};
inline constexpr testing_display::Area PLOT_BUTTON{61, 238, 141, 263};
inline constexpr testing_display::Area CLOSE_BUTTON{171, 238, 251, 263};
inline constexpr testing_display::Area CHART{CHART_LEFT, CHART_TOP, CHART_LEFT + CHART_WIDTH,
                                             CHART_TOP + CHART_HEIGHT};

}  // namespace e2e
