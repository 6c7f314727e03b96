// The real program started while a window manager starts beside it, as at a desktop's login or
// a window manager's restart: the manager takes over the program's window while the program is
// showing it and handing it the keyboard, so requests about the window fail for a moment. Every
// start must still be a working window (it takes the keyboard, plots and closes with status 0),
// never an exit at an X error nor a hang. Starts run side by side, each on a server of its own.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness/xvfb_server.h"
#include "tests/e2e/main_window_layout.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/window_manager.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/x_seat.h"

namespace e2e {
namespace {

using namespace testing_display;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::filesystem::path PROGRAM = ProgramUnderTest();
// Generous, for a loaded machine and the sanitizer build; a healthy program needs a fraction.
constexpr auto WINDOW_LIMIT = 10s;
constexpr auto KEYBOARD_LIMIT = 5s;
constexpr auto EXIT_LIMIT = 5s;
constexpr int STARTS = 50;
constexpr int LATEST_MANAGER_START_MS = 100;
// Far more than 50 starts take even on a loaded machine, and well inside ctest's deadline: past
// it, the test says where each unfinished start stands and ends, so that a start that hangs shows
// the step it hangs in rather than only a timeout.
constexpr auto WATCHDOG_LIMIT = 150s;

// Where a start stands, for the watchdog: set as it goes, read from another thread.
using Step = std::atomic<const char*>;

// Sets a start's step when it is destroyed: declared first in a start, it says the start has
// ended once everything else of it is torn down; declared last, that the teardown has begun.
class StepOnExit {
public:
    StepOnExit(Step& step, const char* text) : step(step), text(text) {}
    StepOnExit(const StepOnExit&) = delete;
    StepOnExit& operator=(const StepOnExit&) = delete;
    ~StepOnExit() { step = text; }

private:
    Step& step;
    const char* text;
};

// Kills every process this one started that still runs, for a test that gives up on threads
// that own them.
void EndChildren() {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold spaces, so read after its last ')'.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == getpid()) {
            kill(static_cast<pid_t>(std::stol(entry.path().filename().string())), SIGKILL);
        }
    }
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

std::pair<int, int> CentreOf(XSeat& seat, XWindowId window, const Area& control) {
    const XWindowPlace place = seat.PlaceOf(window).value_or(XWindowPlace{});
    return {place.x + (control.left + control.right) / 2,
            place.y + (control.top + control.bottom) / 2};
}

// One start, the window manager following the program after managerDelay; what went wrong, or
// nothing.
std::string StartBesideManager(const std::string& manager, std::chrono::milliseconds managerDelay,
                               const std::filesystem::path& directory, Step& step) {
    const StepOnExit ended(step, "ended");
    step = "starting Xvfb";
    const auto server = XvfbServer::Start();
    if (!server) return "Xvfb did not start";
    step = "connecting to Xvfb";
    const auto seat = XSeat::Connect(server->DisplayName(), XErrors::Ignored);
    if (!seat) return "cannot reach Xvfb";
    std::filesystem::create_directories(directory);
    chmod(directory.c_str(), 0700);
    // The manager's settings of its own, with a style that has no wallpaper: without a program
    // to set one, fluxbox says so in a window of its own, which takes the keyboard.
    const std::filesystem::path settings = directory / "home/.fluxbox";
    std::filesystem::create_directories(settings);
    std::ofstream(settings / "style").flush();
    std::ofstream(settings / "init")
        << "session.configVersion: 13\nsession.styleFile: " << (settings / "style").string()
        << "\n";
    step = "starting the program";
    auto program = ProgramProcess::Start(PROGRAM,
                                         {{"DISPLAY", server->DisplayName()},
                                          {"XDG_RUNTIME_DIR", directory.string()},
                                          {"ASAN_OPTIONS", "detect_leaks=0"}},
                                         directory / "output");
    if (!program) return "cannot start the program";
    std::this_thread::sleep_for(managerDelay);
    step = "starting the window manager";
    const auto managing =
        WindowManager::Start(manager, {}, server->DisplayName(), (directory / "home").string());
    if (!managing) return manager + " did not start";
    const StepOnExit tearingDown(step, "tearing down (the manager, the program, Xvfb)");

    const auto said = [&] {
        return " (the program " + program->WaitForExit(0ms).value_or("still runs") + ", said \"" +
               program->Output() + "\")";
    };
    step = "waiting for the window";
    const auto window = seat->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT);
    if (!window) return "no window" + said();
    step = "waiting for the window manager";
    if (!WaitFor([&] { return seat->WindowManagerRuns(); }, WINDOW_LIMIT))
        return manager + " did not come up";
    step = "waiting for the keyboard";
    if (!WaitFor([&] { return seat->FocusedWindow() == *window; }, KEYBOARD_LIMIT))
        return "the window " + std::to_string(*window) + " did not take the keyboard, which " +
               std::to_string(seat->FocusedWindow().value_or(0)) + " has" + said();
    // Typed with the pointer away, so that the keys reach the program only through the focus.
    step = "typing 30 and clicking Plot";
    seat->MovePointer(1, 1);
    for (int key = 0; key < 3; ++key) seat->PressKey("BackSpace");
    seat->Type("30");
    const auto [plotX, plotY] = CentreOf(*seat, *window, PLOT_BUTTON);
    seat->Click(plotX, plotY);
    step = "waiting for the red line";
    const bool plotted = WaitFor(
        [&] {
            const auto picture = seat->Capture(*window);
            return picture && picture->Count(CHART, IsRed) > 0;
        },
        WINDOW_LIMIT);
    if (!plotted) return "no red line after typing 30 and clicking Plot" + said();
    step = "clicking Close and waiting for the exit";
    const auto [closeX, closeY] = CentreOf(*seat, *window, CLOSE_BUTTON);
    seat->Click(closeX, closeY);
    const std::string ending = program->WaitForExit(EXIT_LIMIT).value_or("still running");
    if (ending != "exited with 0") return "Close left the program " + ending + said();
    if (const std::string output = program->Output(); !output.empty())
        return "the program said \"" + output + "\"";
    return {};
}

TEST(WindowManagerStart, FluxboxStartingBesideTheProgramLeavesItAWorkingWindow) {
    if (!FindXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    if (!WindowManager::Installed("fluxbox")) GTEST_SKIP() << "fluxbox is not installed";
    const std::filesystem::path scratch = MakeScratchDirectory("grelvian-e2e-manager-start");
    const unsigned seed = std::random_device{}();
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> delay(0, LATEST_MANAGER_START_MS);
    std::vector<std::chrono::milliseconds> delays;
    for (int start = 0; start < STARTS; ++start) delays.emplace_back(delay(generator));

    // Side by side, a few at a time: the manager's start must still land inside the program's.
    const int lanes = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 6u));
    std::vector<std::string> failures(STARTS);
    std::vector<Step> steps(STARTS);
    for (Step& step : steps) step = "not begun";
    std::mutex mutex;
    std::condition_variable laneEnded;
    int lanesRunning = lanes;
    std::vector<std::thread> threads;
    for (int lane = 0; lane < lanes; ++lane) {
        threads.emplace_back([&, lane] {
            for (int start = lane; start < STARTS; start += lanes) {
                failures[start] =
                    StartBesideManager("fluxbox", delays[start],
                                       scratch / ("start-" + std::to_string(start)), steps[start]);
            }
            const std::lock_guard lock(mutex);
            --lanesRunning;
            laneEnded.notify_all();
        });
    }
    {
        std::unique_lock lock(mutex);
        if (!laneEnded.wait_for(lock, WATCHDOG_LIMIT, [&] { return lanesRunning == 0; })) {
            std::fprintf(stderr, "The starts did not end within %lld s (seed %u):\n",
                         static_cast<long long>(WATCHDOG_LIMIT.count()), seed);
            for (int start = 0; start < STARTS; ++start) {
                const std::string step = steps[start].load();
                if (step != "ended") {
                    std::fprintf(stderr, "  start %d (fluxbox %lld ms after the program): %s\n",
                                 start + 1, static_cast<long long>(delays[start].count()),
                                 step.c_str());
                }
            }
            std::fflush(stderr);
            // The stuck threads cannot be joined: end their servers, managers and programs, and
            // then this process, failing, with what was said above.
            // Twice, for whatever a running start began while the first pass went through.
            EndChildren();
            std::this_thread::sleep_for(50ms);
            EndChildren();
            std::_Exit(1);
        }
    }
    for (std::thread& thread : threads) thread.join();
    std::filesystem::remove_all(scratch);

    for (int start = 0; start < STARTS; ++start) {
        EXPECT_EQ(failures[start], "")
            << "start " << start + 1 << ", fluxbox " << delays[start].count()
            << " ms after the program (seed " << seed << ")";
    }
}

}  // namespace
}  // namespace e2e
