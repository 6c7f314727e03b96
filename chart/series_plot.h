// The mean-fitness series drawn as a red polyline over the chart axes, in full or one segment at
// a time, into the white chart control. The chart keeps no picture of its own: every full refresh
// redraws the axes and the first `plottedCount` points from `fitnessSeries`.
#pragma once

#include "classic/classic.h"
#include "engine/generation.h"

// Element g is the mean fitness of generation g of the last experiment.
extern float fitnessSeries[GENERATION_COUNT];
// How many series points the chart shows; 0 until the first experiment. Written here only: by the
// incremental refresh, and by SetPlottedCount for whoever starts a new series.
extern SHORT plottedCount;
// The end of the most recently plotted segment, in the chart control's client pixels.
extern POINT lastPoint;

// Full (non-zero): erase the control and, when points are shown, draw the axes and points
// 0 to `plottedCount` - 1. Incremental (0): draw the segment to point `plottedCount` and count
// it. A null handle does nothing; an incremental refresh past the last point draws nothing.
void RefreshChart(HWND hwnd, SHORT full);

// How many points the next full refresh shows: 1 when a Plot has made a new series, so that the
// line starts over from its first point; GENERATION_COUNT for the whole line at once.
void SetPlottedCount(SHORT count);
// The chart's state as a process starts: no point shown, `lastPoint` at (0, 0). For programs that
// run the program's code many times over, as tests and fuzzers do.
void ResetChartState();

// Maps one point from axis units to pixels, draws the segment to it from `lineEnd` (the first
// point, x value 0, only starts the line) and makes it the new `lineEnd`. The chart passes
// `lastPoint`.
void PlotPoint(HDC hdc, POINT& lineEnd, SHORT left, SHORT top, SHORT right, SHORT bottom,
               float xValue, float yValue, float xMax, float yMax);
