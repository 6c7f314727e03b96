// The real program's WinMain on the SDL display, for the benchmarks that measure it there: the
// screen DISPLAY names or a private Xvfb, the background picture of the build beside it, and the
// display ended before the screen is. Header-only: each benchmark is a program of its own.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

#include "classic/classic.h"
#include "harness/xvfb_server.h"
#include "platform/backend/sdl/sdl_display.h"
#include "platform/host/run_winmain.h"
#include "platform/kernel/module_path.h"
#include "platform/window/display.h"

namespace bench {

struct ProgramRun {
    // Set when the program could not run, which was said: what main returns (0 when there is
    // no screen to measure on, 1 when the build lacks the picture).
    std::optional<int> unable;
    int exitCode = 0;  // WinMain's, when it ran
};

// name: the benchmark's, for its messages. onScreen runs once the screen is there and before SDL
// opens it; beforeWinMain once the display is installed (timers of the benchmark's own).
inline ProgramRun RunProgramOnScreen(const char* name, const std::function<void()>& onScreen,
                                     const std::function<void()>& beforeWinMain) {
    if (!testing_display::EnsureDisplay()) {
        std::printf("%s: no screen and no Xvfb: nothing measured\n", name);
        return {0, 0};
    }
    const auto buildDirectory =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    if (!std::filesystem::exists(buildDirectory / "BKGND.BMP")) {
        std::fprintf(stderr, "%s: no BKGND.BMP in the build directory\n", name);
        return {1, 0};
    }
    if (onScreen) onScreen();
    platform::SetModulePathForTesting((buildDirectory / "grelvian").string());
    auto opened = platform::SdlDisplay::Open();
    if (!opened.Ok()) {
        std::printf("%s: no display available (%s): nothing measured\n", name,
                    opened.Reason().c_str());
        return {0, 0};
    }
    platform::InstallDisplay(opened.TakeDisplay());
    if (beforeWinMain) beforeWinMain();
    const int exitCode = platform::RunWinMainOnInstalledDisplay(nullptr, SW_SHOWNORMAL);
    // While the screen is still there: a private Xvfb ends with this program's statics.
    platform::InstallDisplay(nullptr);
    return {std::nullopt, exitCode};
}

}  // namespace bench
