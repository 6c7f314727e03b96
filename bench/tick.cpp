// What one tick costs on the real display: the CPU time (getrusage) of the real program on the
// SDL display per animation tick while a Plot draws its 60 points (the wake, the timer message,
// the chart's new segment and its trip to the screen), and per wake of an idle 100 ms timer
// afterwards (with the edit box's caret blinking), beside what a bare wake from poll(2) costs on
// the same machine, which no tick can go below. Aim: under 50 us per animation tick. The X
// server's own work is not counted.
// Leans on the program, the SDL backend and a screen: DISPLAY, or an Xvfb it starts itself.
// Without either it says so and measures nothing.
#include <poll.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>

#include "bench/machine_figures.h"
#include "chart/series_plot.h"
#include "classic/classic.h"
#include "harness/xvfb_server.h"
#include "platform/backend/sdl/sdl_display.h"
#include "platform/host/run_winmain.h"
#include "platform/kernel/module_path.h"
#include "platform/window/display.h"
#include "shell/texts.h"

namespace {

constexpr int IDLE_WAKES = 30;

double CpuMicroseconds() { return bench::ProcessorSeconds() * 1e6; }

enum class Stage { Start, AnimationBegun, Idle, Done };

struct Measurement {
    Stage stage = Stage::Start;
    double cpuMark = 0;
    int plottedMark = 0;
    int animationTicks = 0;
    double animationCpu = 0;
    bool idleBegun = false;
    int idleWakes = 0;
    double idleCpu = 0;
} measurement;

// What a process pays to sleep 100 ms in poll(2) and wake up, with nothing else to do.
double BareWakeMicroseconds() {
    constexpr int WAKES = 20;
    const double start = CpuMicroseconds();
    for (int wake = 0; wake < WAKES; ++wake) poll(nullptr, 0, 100);
    return (CpuMicroseconds() - start) / WAKES;
}

HWND MainWindow() { return FindWindow(MAIN_CLASS_NAME, nullptr); }

void Step(HWND, UINT, UINT, DWORD);

// A window-less timer gets a new id from every SetTimer: the old one goes first.
void StepAfter(UINT milliseconds) {
    static UINT timer = 0;
    if (timer != 0) KillTimer(HWND{}, timer);
    timer = milliseconds == 0 ? 0 : SetTimer(HWND{}, 0, milliseconds, Step);
}

// One window-less timer that walks through the stages: it starts a Plot, takes the CPU figure
// once the first animation tick is near (so that the Plot's own drawing is left out), again
// just before the last point, and then counts its own idle wakes.
void Step(HWND, UINT, UINT, DWORD) {
    Measurement& m = measurement;
    switch (m.stage) {
    case Stage::Start:
        SetWindowText(GetDlgItem(MainWindow(), IDC_PERCENTAGE), "30");
        SendMessage(MainWindow(), WM_COMMAND, IDC_PLOT, 0);
        m.stage = Stage::AnimationBegun;
        StepAfter(50);
        return;
    case Stage::AnimationBegun:
        if (m.plottedMark == 0) {
            m.cpuMark = CpuMicroseconds();
            m.plottedMark = plottedCount;
            // Half a period before the last point, which the 59th tick draws.
            StepAfter((GENERATION_COUNT - plottedCount) * 100 - 100);
            return;
        }
        m.animationCpu = CpuMicroseconds() - m.cpuMark;
        m.animationTicks = plottedCount - m.plottedMark;
        m.stage = Stage::Idle;
        StepAfter(1000);  // past the last tick, which stops the timer
        return;
    case Stage::Idle:
        if (!m.idleBegun) {
            m.idleBegun = true;
            m.cpuMark = CpuMicroseconds();
            StepAfter(100);
            return;
        }
        if (++m.idleWakes < IDLE_WAKES) return;
        m.idleCpu = CpuMicroseconds() - m.cpuMark;
        m.stage = Stage::Done;
        StepAfter(0);
        PostMessage(MainWindow(), WM_CLOSE, 0, 0);
        return;
    case Stage::Done: return;
    }
}

}  // namespace

int main() {
    if (!testing_display::EnsureDisplay()) {
        std::printf("bench-tick: no screen and no Xvfb: nothing measured\n");
        return 0;
    }
    const auto buildDirectory =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    if (!std::filesystem::exists(buildDirectory / "BKGND.BMP")) {
        std::fprintf(stderr, "bench-tick: no BKGND.BMP in the build directory\n");
        return 1;
    }
    platform::SetModulePathForTesting((buildDirectory / "grelvian").string());
    auto opened = platform::SdlDisplay::Open();
    if (!opened.Ok()) {
        std::printf("bench-tick: no display available (%s): nothing measured\n",
                    opened.Reason().c_str());
        return 0;
    }
    platform::InstallDisplay(opened.TakeDisplay());

    StepAfter(500);
    const int exitCode = platform::RunWinMainOnInstalledDisplay(nullptr, SW_SHOWNORMAL);
    // While the screen is still there: a private Xvfb ends with this program's statics.
    platform::InstallDisplay(nullptr);
    const Measurement& m = measurement;
    if (exitCode != 0 || m.stage != Stage::Done || m.animationTicks <= 0) {
        std::fprintf(stderr, "bench-tick: the program did not run its course (exit %d, %d ticks)\n",
                     exitCode, m.animationTicks);
        return 1;
    }
    std::printf(
        "animation tick on the SDL display: %.1f us CPU per tick over %d ticks (aim: under "
        "50 us)\n",
        m.animationCpu / m.animationTicks, m.animationTicks);
    std::printf("idle 100 ms timer wake: %.1f us CPU per wake over %d wakes\n",
                m.idleCpu / IDLE_WAKES, IDLE_WAKES);
    std::printf("bare wake from a 100 ms poll on this machine: %.1f us CPU\n",
                BareWakeMicroseconds());
    return 0;
}
