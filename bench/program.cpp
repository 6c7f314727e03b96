// How fast the program answers: the time from a click on Plot to the first drawn point (the
// experiment, "Please Wait" and the full chart refresh), and the CPU time of one animation tick.
// Runs the real program on the headless display; prints figures, asserts nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "chart/series_plot.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/kernel/module_path.h"
#include "shell/main_window.h"

namespace {

double CpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double WallMicroseconds() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    // The default picture lies in the build directory, one level above this program.
    const auto buildDirectory =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    if (!std::filesystem::exists(buildDirectory / "BKGND.BMP")) {
        std::fprintf(stderr, "bench-program: no BKGND.BMP in the build directory\n");
        return 1;
    }
    platform::SetModulePathForTesting((buildDirectory / "grelvian").string());

    platform::headless::Session session;
    std::vector<double> plotTimes;
    std::vector<double> tickTimes;
    session.Then([&] {
        HWND main = session.TopLevel("Grelvian");
        SetWindowText(GetDlgItem(main, 1000), "30");
        for (int run = 0; run < 200; ++run) {
            const double start = WallMicroseconds();
            SendMessage(main, WM_COMMAND, 1, 0);
            plotTimes.push_back(WallMicroseconds() - start);
            // The 59 drawing ticks of the animation, one at a time.
            for (int tick = 0; tick < 59; ++tick) {
                const double tickStart = CpuMicroseconds();
                SendMessage(main, WM_TIMER, 0, 0);
                tickTimes.push_back(CpuMicroseconds() - tickStart);
            }
        }
    });
    session.ClickControl(2);
    const int exitCode = WinMain(HINSTANCE(1), HINSTANCE{}, "", SW_SHOWNORMAL);
    if (exitCode != 0 || plotTimes.empty()) {
        std::fprintf(stderr, "bench-program: the program did not run (exit %d)\n", exitCode);
        return 1;
    }
    std::printf("plot click to first drawn point: %8.1f us median (aim: under 5000 us)\n",
                Median(plotTimes));
    std::printf("one animation tick, CPU time:     %8.1f us median (aim: under 200 us)\n",
                Median(tickTimes));
    return 0;
}
