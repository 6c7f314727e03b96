// The real program started while a window manager starts beside it, as at a desktop's login or
// a window manager's restart: the manager takes over the program's window while the program is
// showing it and handing it the keyboard, so requests about the window fail for a moment. Every
// start must still be a working window (it takes the keyboard, plots and closes with status 0),
// never an exit at an X error nor a hang. Starts run side by side, each on a server of its own.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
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
                               const std::filesystem::path& directory) {
    const auto server = XvfbServer::Start();
    if (!server) return "Xvfb did not start";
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
    auto program = ProgramProcess::Start(PROGRAM,
                                         {{"DISPLAY", server->DisplayName()},
                                          {"XDG_RUNTIME_DIR", directory.string()},
                                          {"ASAN_OPTIONS", "detect_leaks=0"}},
                                         directory / "output");
    if (!program) return "cannot start the program";
    std::this_thread::sleep_for(managerDelay);
    const auto managing =
        WindowManager::Start(manager, {}, server->DisplayName(), (directory / "home").string());
    if (!managing) return manager + " did not start";

    const auto said = [&] {
        return " (the program " + program->WaitForExit(0ms).value_or("still runs") + ", said \"" +
               program->Output() + "\")";
    };
    const auto window = seat->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT);
    if (!window) return "no window" + said();
    if (!WaitFor([&] { return seat->WindowManagerRuns(); }, WINDOW_LIMIT))
        return manager + " did not come up";
    if (!WaitFor([&] { return seat->FocusedWindow() == *window; }, KEYBOARD_LIMIT))
        return "the window " + std::to_string(*window) + " did not take the keyboard, which " +
               std::to_string(seat->FocusedWindow().value_or(0)) + " has" + said();
    // Typed with the pointer away, so that the keys reach the program only through the focus.
    seat->MovePointer(1, 1);
    for (int key = 0; key < 3; ++key) seat->PressKey("BackSpace");
    seat->Type("30");
    const auto [plotX, plotY] = CentreOf(*seat, *window, PLOT_BUTTON);
    seat->Click(plotX, plotY);
    const bool plotted = WaitFor(
        [&] {
            const auto picture = seat->Capture(*window);
            return picture && picture->Count(CHART, IsRed) > 0;
        },
        WINDOW_LIMIT);
    if (!plotted) return "no red line after typing 30 and clicking Plot" + said();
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
    std::vector<std::thread> threads;
    for (int lane = 0; lane < lanes; ++lane) {
        threads.emplace_back([&, lane] {
            for (int start = lane; start < STARTS; start += lanes) {
                failures[start] = StartBesideManager("fluxbox", delays[start],
                                                     scratch / ("start-" + std::to_string(start)));
            }
        });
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
