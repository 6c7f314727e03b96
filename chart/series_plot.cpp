// The series line: a 2-pixel red pen is made and deleted for every segment, so no drawing object
// outlives a refresh.
#include "chart/series_plot.h"

#include <cstdint>

#include "chart/axes.h"

float fitnessSeries[GENERATION_COUNT];
SHORT plottedCount = 0;
POINT lastPoint = {0, 0};

namespace {

constexpr SHORT INSET_LEFT = 37;
constexpr SHORT INSET_TOP = 20;
constexpr SHORT INSET_RIGHT = 28;
constexpr SHORT INSET_BOTTOM = 35;
constexpr SHORT LABEL_BAND = 35;
constexpr SHORT INTERVALS = 5;
constexpr float X_MAX = 60.0f;
constexpr float Y_MAX = 1.0f;
constexpr COLORREF SERIES_COLOR = RGB(255, 0, 0);
constexpr int SERIES_PEN_WIDTH = 2;

// The pixel offset of a value along an axis of `extent` pixels: the scale is divided first and
// multiplied second, both in extended precision, and the product truncated toward zero. Division
// first matters: generation 30 lands 95.5 pixels in and truncates to 95, not 96.
SHORT AxisOffset(int extent, float maximum, float value) {
    const long double offset = (static_cast<long double>(extent) / maximum) * value;
    return static_cast<SHORT>(static_cast<std::int32_t>(offset));
}

}  // namespace

void SetPlottedCount(SHORT count) { plottedCount = count; }

void ResetChartState() {
    plottedCount = 0;
    lastPoint = POINT{0, 0};
}

void PlotPoint(HDC hdc, POINT& lineEnd, SHORT left, SHORT top, SHORT right, SHORT bottom,
               float xValue, float yValue, float xMax, float yMax) {
    HPEN seriesPen{};
    HPEN previousPen{};
    if (xValue > 0) {
        seriesPen = CreatePen(PS_SOLID, SERIES_PEN_WIDTH, SERIES_COLOR);
        previousPen = SelectObject(hdc, seriesPen);
        MoveTo(hdc, lineEnd.x, lineEnd.y);
    }

    lineEnd.x = static_cast<SHORT>(left + AxisOffset(right - left, xMax, xValue));
    lineEnd.y = static_cast<SHORT>(bottom - AxisOffset(bottom - top, yMax, yValue));

    if (xValue > 0) {
        LineTo(hdc, lineEnd.x, lineEnd.y);
        SelectObject(hdc, previousPen);
        DeleteObject(seriesPen);
    }
}

void RefreshChart(HWND hwnd, SHORT full) {
    if (!hwnd) return;

    if (full) {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
    }

    HDC hdc = GetDC(hwnd);
    SetMapMode(hdc, MM_TEXT);

    RECT plotRect;
    GetClientRect(hwnd, &plotRect);
    plotRect.left = static_cast<SHORT>(plotRect.left + INSET_LEFT);
    plotRect.top = static_cast<SHORT>(plotRect.top + INSET_TOP);
    plotRect.right = static_cast<SHORT>(plotRect.right - INSET_RIGHT);
    plotRect.bottom = static_cast<SHORT>(plotRect.bottom - INSET_BOTTOM);

    if (!full) {
        // Nothing beyond the series is ever read, whatever the count says.
        if (plottedCount >= 0 && plottedCount < GENERATION_COUNT) {
            PlotPoint(hdc, lastPoint, plotRect.left, plotRect.top, plotRect.right, plotRect.bottom,
                      static_cast<float>(plottedCount), fitnessSeries[plottedCount], X_MAX, Y_MAX);
            ++plottedCount;
        }
    } else if (plottedCount > 0) {
        DrawAxes(hdc, LABEL_BAND, plotRect.left, plotRect.top, plotRect.right, plotRect.bottom,
                 INTERVALS, X_MAX, "%1.0f", "Generations", INTERVALS, Y_MAX, "%1.1f",
                 "Mean Fitness");
        const int shown = plottedCount < GENERATION_COUNT ? plottedCount : GENERATION_COUNT;
        for (int i = 0; i < shown; ++i) {
            PlotPoint(hdc, lastPoint, plotRect.left, plotRect.top, plotRect.right, plotRect.bottom,
                      static_cast<float>(i), fitnessSeries[i], X_MAX, Y_MAX);
        }
    }

    ReleaseDC(hwnd, hdc);
}
