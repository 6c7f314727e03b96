// Draws the finished chart through RefreshChart on a real "static" chart window, exactly as the
// program's chart control shows it, then encodes the window's pixels.
#include "tools/series/chart_png.h"

#include <algorithm>

#include "chart/chart_area.h"
#include "chart/series_plot.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/raster/png.h"

// Paints into a popup frame whose child fills it, inside a headless session, then encodes the
// frame's pixels. A missing window or surface ends the call with a Failure carrying the reason.
platform::Result<std::vector<std::uint8_t>> ChartPng(
    std::span<const float, GENERATION_COUNT> series, int scale, platform::PngFacts facts) {
    using Bytes = platform::Result<std::vector<std::uint8_t>>;
    platform::headless::Session session;
    HWND frame = CreateWindow("static", "", WS_POPUP | WS_VISIBLE, 0, 0, CHART_WIDTH, CHART_HEIGHT,
                              HWND{}, HMENU{}, HINSTANCE(1), nullptr);
    HWND chart = CreateWindow("static", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT, 0, 0, CHART_WIDTH,
                              CHART_HEIGHT, frame, HMENU(WORD{IDC_CHART}), HINSTANCE(1), nullptr);
    if (!frame || !chart) return Bytes::Failure("the chart window could not be made");

    // RefreshChart is handed only the window, so the shared series and the plotted count must be
    // set before it runs.
    std::copy(series.begin(), series.end(), fitnessSeries);
    SetPlottedCount(GENERATION_COUNT);
    RefreshChart(chart, 1);

    const platform::Surface* pixels = session.SurfaceOf(frame);
    if (!pixels) return Bytes::Failure("the chart window has no pixels");
    facts.scale = scale;
    // Encoding comes before DestroyWindow because pixels points at the frame's surface. A scale of
    // 3 turns 256 x 220 into 768 x 660.
    Bytes encoded = platform::EncodePng(scale > 1 ? pixels->Scaled(scale) : *pixels, facts);
    DestroyWindow(frame);
    return encoded;
}
