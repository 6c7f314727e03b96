// Where the program shows its chart: a white "static" control of identifier IDC_CHART, 256 x 220
// pixels, at (336, 50) in the main window's client area. The main window makes it there; the series
// tool, the benchmarks, the tests and the default background's layout use these same numbers.
// Plain constants, leaning on nothing.
#pragma once

inline constexpr int IDC_CHART = 1002;
inline constexpr int CHART_LEFT = 336;
inline constexpr int CHART_TOP = 50;
inline constexpr int CHART_WIDTH = 256;
inline constexpr int CHART_HEIGHT = 220;
