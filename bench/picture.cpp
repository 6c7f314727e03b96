// How long the background picture takes: Dib::Load of the default BKGND.BMP (found in the build
// directory, beside this benchmark's folder), and one Dib::Paint of it at its own size into a
// 622 x 321 surface with its palette, as every repaint of the main window does. The aim for a
// paint is under 300 microseconds. Leans on Dib, the headless context and Google Benchmark.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "picture/dib.h"
#include "platform/gdi/context.h"
#include "platform/raster/surface.h"

namespace {

constexpr int WINDOW_WIDTH = 622;
constexpr int WINDOW_HEIGHT = 321;

std::string PicturePath() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (executable.parent_path().parent_path() / "BKGND.BMP").string();
}

void BM_LoadDefaultPicture(benchmark::State& state) {
    const std::string path = PicturePath();
    Dib dib;
    for (auto _ : state) {
        if (!dib.Load(path.c_str())) {
            state.SkipWithError(("cannot load " + path).c_str());
            return;
        }
    }
}
BENCHMARK(BM_LoadDefaultPicture)->Unit(benchmark::kMicrosecond);

void BM_PaintDefaultPicture(benchmark::State& state) {
    const std::string path = PicturePath();
    Dib dib;
    if (!dib.Load(path.c_str())) {
        state.SkipWithError(("cannot load " + path).c_str());
        return;
    }
    const HPALETTE palette = dib.MakePalette();
    platform::Surface surface(WINDOW_WIDTH, WINDOW_HEIGHT);
    const HDC hdc = platform::OpenContext(surface, 0, 0, surface.Bounds());
    for (auto _ : state) {
        if (dib.Paint(hdc, nullptr, nullptr, palette) != WINDOW_HEIGHT) {
            state.SkipWithError("the picture did not paint whole");
            break;
        }
        benchmark::DoNotOptimize(surface.Pixels().data());
        benchmark::ClobberMemory();
    }
    platform::CloseContext(hdc);
    if (palette) DeleteObject(palette);
}
BENCHMARK(BM_PaintDefaultPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
