// How long painting the background picture takes: a 622 x 321 8-bit DIB with a full colour table,
// drawn at its own size through SetDIBitsToDevice (the window's every repaint) and stretched to
// twice its size through StretchDIBits. The goal for the copy is well under 300 microseconds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "chart/chart_area.h"
#include "classic/gdi.h"
#include "platform/gdi/context.h"

namespace {

constexpr int WIDTH = 622;
constexpr int HEIGHT = 321;
// Rows of a DIB are padded to a multiple of four bytes: 622 gives 625 / 4 * 4 = 624, two unused
// bytes a row.
constexpr int STRIDE = (WIDTH + 3) / 4 * 4;

// Header and colour table share one buffer because GDI reads the table directly after the header.
// The pointer from Info() is good only while the picture lives and info is not resized.
struct Picture {
    std::vector<std::uint8_t> info;
    std::vector<std::uint8_t> bits;
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

Picture MakePicture() {
    Picture picture;
    // BITMAPINFO declares a single colour entry, so the room for 256 is reckoned by hand: 40 + 256
    // * 4 = 1064 bytes.
    picture.info.resize(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = WIDTH;
    // A positive height means bottom-up rows: the first row in bits is the lowest of the picture.
    header.biHeight = HEIGHT;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    std::memcpy(picture.info.data(), &header, sizeof header);
    // RGBQUAD runs blue, green, red. Red wraps at 256: index 37 gives 259, stored as 3.
    for (int index = 0; index < 256; ++index) {
        const RGBQUAD color{static_cast<BYTE>(index), static_cast<BYTE>(255 - index),
                            static_cast<BYTE>(index * 7), 0};
        std::memcpy(picture.info.data() + sizeof header + 4 * index, &color, sizeof color);
    }
    picture.bits.resize(static_cast<std::size_t>(STRIDE) * HEIGHT);
    for (std::size_t i = 0; i < picture.bits.size(); ++i)
        picture.bits[i] = static_cast<std::uint8_t>(i * 31 + i / 97);
    return picture;
}

void CopyBackground(benchmark::State& state) {
    const Picture picture = MakePicture();
    platform::Surface surface(WIDTH, HEIGHT);
    const HDC hdc = platform::OpenContext(surface, 0, 0, surface.Bounds());
    for (auto _ : state) {
        const int lines = SetDIBitsToDevice(hdc, 0, 0, WIDTH, HEIGHT, 0, 0, 0, HEIGHT,
                                            picture.bits.data(), picture.Info(), DIB_RGB_COLORS);
        benchmark::DoNotOptimize(lines);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
    platform::CloseContext(hdc);
}
BENCHMARK(CopyBackground)->Unit(benchmark::kMicrosecond);

void StretchBackgroundTwice(benchmark::State& state) {
    const Picture picture = MakePicture();
    platform::Surface surface(2 * WIDTH, 2 * HEIGHT);
    const HDC hdc = platform::OpenContext(surface, 0, 0, surface.Bounds());
    // The mode stays with the context, so setting it once before the loop is enough; COLORONCOLOR
    // repeats pixels without blending them.
    SetStretchBltMode(hdc, COLORONCOLOR);
    for (auto _ : state) {
        const int lines =
            StretchDIBits(hdc, 0, 0, 2 * WIDTH, 2 * HEIGHT, 0, 0, WIDTH, HEIGHT,
                          picture.bits.data(), picture.Info(), DIB_RGB_COLORS, SRCCOPY);
        benchmark::DoNotOptimize(lines);
        benchmark::ClobberMemory();
    }
    // Counts destination pixels, four for each source pixel, so the rate compares directly with
    // CopyBackground's.
    state.SetItemsProcessed(state.iterations() * 4 * WIDTH * HEIGHT);
    platform::CloseContext(hdc);
}
BENCHMARK(StretchBackgroundTwice)->Unit(benchmark::kMicrosecond);

void ChartSegments(benchmark::State& state) {
    // The chart's 59 two-pixel red segments, each with its own pen, as a full refresh draws them.
    platform::Surface surface(CHART_WIDTH, CHART_HEIGHT);
    const HDC hdc = platform::OpenContext(surface, 0, 0, surface.Bounds());
    for (auto _ : state) {
        // LineTo moves the current position, so without this each pass would start where the last
        // one ended.
        MoveTo(hdc, 37, 185);
        for (int point = 1; point < 60; ++point) {
            const HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
            const HGDIOBJ old = SelectObject(hdc, pen);
            // Point 5 lands at x = 52 and y = 185 - 185 % 160 = 160; the remainder keeps y between
            // 26 and 185.
            LineTo(hdc, 37 + point * 3, 185 - (point * 37) % 160);
            // The pen must leave the context before it is deleted, since GDI does not allow
            // deleting a selected pen.
            SelectObject(hdc, old);
            DeleteObject(pen);
        }
    }
    platform::CloseContext(hdc);
}
BENCHMARK(ChartSegments)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
