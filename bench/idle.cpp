// What the program costs while it waits: the CPU time (getrusage) of the real program on the SDL
// display over about three seconds, its window shown and a 100 ms timer running, so that the
// loop wakes ten times a second and must sleep in between. Aim: under 1 % of one core.
// Leans on the program, the SDL backend and a screen: DISPLAY, or an Xvfb it starts itself.
// Without either it says so and measures nothing. The X server's own work is not counted.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/machine_figures.h"
#include "bench/program_on_screen.h"
#include "classic/classic.h"

namespace {

constexpr int MEASURED_TICKS = 30;  // three seconds at 100 ms

double CpuMilliseconds() { return bench::ProcessorSeconds() * 1e3; }

double WallMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Measurement {
    int ticks = -1;  // ticks seen; the first one starts the measurement
    double startCpu = 0;
    double startWall = 0;
    double endCpu = 0;
    double endWall = 0;
    std::vector<double> tickTimes;
} measurement;

// A timer of no window, as any program may run one, dispatched by the program's own loop.
void Tick(HWND, UINT, UINT, DWORD) {
    ++measurement.ticks;
    measurement.tickTimes.push_back(WallMilliseconds());
    if (measurement.ticks == 0) {
        measurement.startCpu = CpuMilliseconds();
        measurement.startWall = WallMilliseconds();
        return;
    }
    if (measurement.ticks == MEASURED_TICKS) {
        measurement.endCpu = CpuMilliseconds();
        measurement.endWall = WallMilliseconds();
        PostMessage(FindWindow("GrelvianMain", nullptr), WM_CLOSE, 0, 0);
    }
}

}  // namespace

int main() {
    const bench::ProgramRun run =
        bench::RunProgramOnScreen("bench-idle", {}, [] { SetTimer(HWND{}, 0, 100, Tick); });
    if (run.unable) return *run.unable;
    const int exitCode = run.exitCode;
    if (exitCode != 0 || measurement.ticks < MEASURED_TICKS) {
        std::fprintf(stderr, "bench-idle: the program did not run its course (exit %d, %d ticks)\n",
                     exitCode, measurement.ticks);
        return 1;
    }
    const double cpu = measurement.endCpu - measurement.startCpu;
    const double wall = measurement.endWall - measurement.startWall;
    double longest = 0;
    for (std::size_t index = 1; index < measurement.tickTimes.size(); ++index) {
        longest =
            std::max(longest, measurement.tickTimes[index] - measurement.tickTimes[index - 1]);
    }
    std::printf(
        "idle program, 100 ms timer: %.1f ms CPU in %.0f ms = %.3f %% of one core (aim: under 1 "
        "%%)\n",
        cpu, wall, 100.0 * cpu / wall);
    std::printf("timer: %d ticks, mean period %.1f ms, longest %.1f ms\n", MEASURED_TICKS,
                wall / MEASURED_TICKS, longest);
    return 0;
}
