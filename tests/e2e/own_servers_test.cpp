// The real program on X servers of the test's own, which it may end: when the display goes from
// under the program (the server ends, or another client destroys its window) it must end soon and
// leave nothing behind that would stop the next start (the raise socket); and starts on different
// servers are instances of their own, each with its window.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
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

const std::filesystem::path PROGRAM = ProgramUnderTest();
// The program with a fault of the tests' own in its loop (see hooked/hooked_main.cpp), always
// this build's.
const std::filesystem::path HOOKED_PROGRAM =
    std::filesystem::path(GRELVIAN_BUILD_DIR) / "grelvian-hooked";
// Generous, for a loaded machine and the sanitizer build; a healthy program needs a fraction.
constexpr auto WINDOW_LIMIT = 10s;
constexpr auto EXIT_LIMIT = 5s;

// An X server of the test's own, the test's seat at it, and the program started there.
struct Screen {
    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<XSeat> seat;
    std::unique_ptr<ProgramProcess> program;
    std::unique_ptr<WindowManager> windowManager;
};

class OwnServers : public testing::Test {
protected:
    void SetUp() override {
        if (!FindXvfb()) GTEST_SKIP() << "Xvfb is not installed";
        runtimeDirectory = MakeScratchDirectory("grelvian-e2e-servers");
        ASSERT_EQ(chmod(runtimeDirectory.c_str(), 0700), 0);
    }
    void TearDown() override {
        for (Screen& screen : screens) {
            if (HasFailure() && screen.program)
                std::cout << "the program's output:\n" << screen.program->Output();
            screen.program.reset();
            screen.windowManager.reset();
        }
        screens.clear();
        std::filesystem::remove_all(runtimeDirectory);
    }

    // A new server, with a seat at it.
    Screen& NewServer() {
        Screen& screen = screens.emplace_back();
        screen.server = XvfbServer::Start();
        if (screen.server)
            screen.seat = XSeat::Connect(screen.server->DisplayName(), XErrors::Ignored);
        return screen;
    }

    // The program started on the screen, all instances sharing one runtime directory.
    // fault: none for the program as it ships, else the hooked program's GRELVIAN_TEST_FAULT.
    ProgramProcess& Start(Screen& screen, const std::string& fault = {}) {
        screen.program = StartOn(screen.server->DisplayName(), fault);
        return *screen.program;
    }
    std::unique_ptr<ProgramProcess> StartOn(const std::string& displayName,
                                            const std::string& fault = {}) {
        const std::filesystem::path& path = fault.empty() ? PROGRAM : HOOKED_PROGRAM;
        auto program =
            ProgramProcess::Start(path,
                                  {{"DISPLAY", displayName},
                                   {"XDG_RUNTIME_DIR", runtimeDirectory.string()},
                                   {"GRELVIAN_TEST_FAULT", fault},
                                   // The sanitizer build's leak check has no say here.
                                   {"ASAN_OPTIONS", "detect_leaks=0"}},
                                  runtimeDirectory / ("output-" + std::to_string(++starts)));
        if (!program) throw std::runtime_error("cannot start " + path.string());
        return program;
    }

    // Debian's openbox on the screen, once it takes windows over; false when it is not
    // installed or does not come up.
    static bool StartWindowManager(Screen& screen) {
        screen.windowManager =
            WindowManager::Start("openbox", {"--sm-disable"}, screen.server->DisplayName());
        return screen.windowManager && screen.seat->WaitUntilManaging(WINDOW_LIMIT);
    }

    // An end at once: one line said, and the socket gone with the program all the same.
    void ExpectOneLineAndNoSocket(ProgramProcess& program) {
        const std::string output = program.Output();
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        EXPECT_FALSE(SocketLeft()) << "the raise socket outlived the program";
    }
    // Nothing of the last instance on the screen keeps the next start from being the only one.
    void ExpectANextStartShows(Screen& screen) {
        Start(screen);
        EXPECT_TRUE(screen.seat->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT))
            << "the next start showed none";
    }

    bool SocketLeft() const {
        for (const auto& entry : std::filesystem::directory_iterator(runtimeDirectory))
            if (entry.is_socket()) return true;
        return false;
    }

    std::filesystem::path runtimeDirectory;
    std::deque<Screen> screens;  // a deque, so that a new one leaves the others in place
    int starts = 0;
};

#define ASSERT_SERVER(screen) \
    ASSERT_TRUE((screen).server && (screen).seat) << "Xvfb did not start or cannot be reached"

// The end used to hang in about half the runs, so it is tried a few times; and then nothing of
// the lost instances stands in the way of the next one.
TEST_F(OwnServers, AnEndedServerEndsTheProgramWithOneLineAndStatusOne) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt + 1));
        Screen& screen = NewServer();
        ASSERT_SERVER(screen);
        ProgramProcess& program = Start(screen);
        ASSERT_TRUE(screen.seat->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT)) << "no window shown";
        screen.seat.reset();
        screen.server.reset();  // ends the X server
        ASSERT_EQ(program.WaitForExit(EXIT_LIMIT).value_or("still running"), "exited with 1");
        const std::string output = program.Output();
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        EXPECT_FALSE(SocketLeft()) << "the raise socket outlived the program";
    }
    Screen& next = NewServer();
    ASSERT_SERVER(next);
    Start(next);
    EXPECT_TRUE(next.seat->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT)) << "the next start showed none";
}

TEST_F(OwnServers, AWindowDestroyedByAnotherClientEndsTheProgramCleanly) {
    Screen& screen = NewServer();
    ASSERT_SERVER(screen);
    ProgramProcess& program = Start(screen);
    const auto window = screen.seat->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT);
    ASSERT_TRUE(window) << "no window shown";
    screen.seat->DestroyWindow(*window);
    EXPECT_EQ(program.WaitForExit(EXIT_LIMIT).value_or("still running"), "exited with 0");
    EXPECT_FALSE(SocketLeft()) << "the raise socket outlived the program";
    ProgramProcess& next = Start(screen);
    EXPECT_TRUE(screen.seat->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT))
        << "the next start showed none";
    EXPECT_TRUE(next.IsRunning());
}

// Ended from outside, by a logout or kill or Ctrl+C, the program closes as Close closes it.
TEST_F(OwnServers, ClosingSignalsEndTheProgramAsCloseDoes) {
    Screen& screen = NewServer();
    ASSERT_SERVER(screen);
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(number));
        ProgramProcess& program = Start(screen);
        ASSERT_TRUE(screen.seat->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT)) << "no window shown";
        program.SendSignal(number);
        EXPECT_EQ(program.WaitForExit(EXIT_LIMIT).value_or("still running"), "exited with 0");
        EXPECT_FALSE(SocketLeft()) << "the raise socket outlived the program";
        EXPECT_TRUE(screen.seat->WaitUntilNoWindow(MAIN_TITLE, 2s));
    }
}

// A main loop that never comes back (a hang in a library) cannot hold the program, its lock or its
// socket: the signal ends it within a second all the same, in one line and with the shell's
// status for the signal; and the next start is the only instance again.
TEST_F(OwnServers, ClosingSignalsEndTheProgramWithinASecondWhenItsLoopIsStuck) {
    Screen& screen = NewServer();
    ASSERT_SERVER(screen);
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(number));
        ProgramProcess& program = Start(screen, "wedge");
        ASSERT_TRUE(screen.seat->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT)) << "no window shown";
        const auto sent = std::chrono::steady_clock::now();
        program.SendSignal(number);
        EXPECT_EQ(program.WaitForExit(EXIT_LIMIT).value_or("still running"),
                  "exited with " + std::to_string(128 + number));
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - sent);
        EXPECT_LT(took, 1s) << "ended " << took.count() << " ms after the signal";
        ExpectOneLineAndNoSocket(program);
    }
    ExpectANextStartShows(screen);
}

// A library that gives up with exit() while the program runs: the program ends at once, in one
// line, without tidying up through the display it was called from, and leaves nothing that would
// stop the next start.
TEST_F(OwnServers, AnExitFromInsideTheLoopEndsTheProgramAtOnceWithItsSocketRemoved) {
    Screen& screen = NewServer();
    ASSERT_SERVER(screen);
    ProgramProcess& program = Start(screen, "exit");
    EXPECT_EQ(program.WaitForExit(WINDOW_LIMIT).value_or("still running"), "exited with 1");
    ExpectOneLineAndNoSocket(program);
    ExpectANextStartShows(screen);
}

// One instance per user and screen: a start on a second server shows a window there, while a
// second start on the first server still only raises the window already there.
TEST_F(OwnServers, EachServerHasAnInstanceOfItsOwn) {
    Screen& first = NewServer();
    Screen& second = NewServer();
    ASSERT_SERVER(first);
    ASSERT_SERVER(second);
    ProgramProcess& onFirst = Start(first);
    ASSERT_TRUE(first.seat->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT)) << "no window on the first";
    ProgramProcess& onSecond = Start(second);
    EXPECT_TRUE(second.seat->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT))
        << "no window on the second server: "
        << onSecond.WaitForExit(0ms).value_or("the program still runs");

    const auto raising = StartOn(first.server->DisplayName());
    EXPECT_EQ(raising->WaitForExit(EXIT_LIMIT).value_or("still running"), "exited with 0");
    EXPECT_EQ(first.seat->ShownWindowsNamed(MAIN_TITLE).size(), 1u);
    EXPECT_TRUE(onFirst.IsRunning());
    EXPECT_TRUE(onSecond.IsRunning());
}

// The keyboard on a bare X server (a kiosk), where nobody but the program hands it out, and
// under a window manager. The test types with the pointer away from the window, so that keys
// reach the program only through the keyboard focus.
class Keyboard : public OwnServers, public testing::WithParamInterface<bool> {
protected:
    // The program on a fresh server, with the window manager when asked, its window painted.
    std::optional<XWindowId> StartProgram() {
        Screen& screen = NewServer();
        if (!screen.server || !screen.seat) return Missing("no X server");
        if (GetParam() && !StartWindowManager(screen)) return Missing("openbox did not come up");
        seat = screen.seat.get();
        Start(screen);
        const auto window = seat->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT);
        if (!window) return Missing("no program window");
        // The first paint, seen on the screen: the edit box's white.
        const auto deadline = std::chrono::steady_clock::now() + WINDOW_LIMIT;
        for (;;) {
            const auto picture = seat->Capture(*window);
            if (picture && picture->Count(EDIT_BOX, IsWhite) > 0) return window;
            if (std::chrono::steady_clock::now() > deadline) return Missing("no first paint");
            std::this_thread::sleep_for(20ms);
        }
    }
    std::optional<XWindowId> Missing(const std::string& what) {
        missing = what;
        return std::nullopt;
    }
    std::pair<int, int> CentreOf(XWindowId window, const Area& control) {
        const XWindowPlace place = seat->PlaceOf(window).value_or(XWindowPlace{});
        return {place.x + (control.left + control.right) / 2,
                place.y + (control.top + control.bottom) / 2};
    }
    void ClickOn(XWindowId window, const Area& control) {
        const auto [x, y] = CentreOf(window, control);
        seat->Click(x, y);
    }
    bool WaitForKeyboard(XWindowId window) {
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        while (seat->FocusedWindow() != window) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }
    // Replaces the edit box's text by typing, the pointer away from the window.
    void TypeAway(const std::string& text) {
        seat->MovePointer(1, 1);
        for (int key = 0; key < 3; ++key) seat->PressKey("BackSpace");
        seat->Type(text);
    }
    bool Plotted(XWindowId window) {
        const auto deadline = std::chrono::steady_clock::now() + WINDOW_LIMIT;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!seat->ShownWindowsNamed(RANGE_ERROR_TITLE).empty()) return false;
            const auto picture = seat->Capture(window);
            if (picture && picture->Count(CHART, IsRed) > 0) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    XSeat* seat = nullptr;
    std::string missing;  // why StartProgram gave no window
};

TEST_P(Keyboard, TheOwnerHasItAgainOnceTheRangeErrorIsDismissed) {
    const auto window = StartProgram();
    ASSERT_TRUE(window) << missing;
    const auto [editX, editY] = CentreOf(*window, EDIT_BOX);
    seat->MovePointer(editX, editY);  // without a manager, keys go where the pointer is
    seat->Type("abc");
    ClickOn(*window, PLOT_BUTTON);
    const auto box = seat->WaitForWindow(RANGE_ERROR_TITLE, WINDOW_LIMIT);
    ASSERT_TRUE(box) << "no Range Error for abc";
    // The box is the main window's modal dialog, so that a window manager keeps it above it.
    EXPECT_EQ(seat->TransientFor(*box), *window);
    EXPECT_EQ(seat->AtomNames(*box, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
    const auto states = seat->AtomNames(*box, "_NET_WM_STATE");
    EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_MODAL"), states.end());
    seat->PressKey("Return");
    ASSERT_TRUE(seat->WaitUntilNoWindow(RANGE_ERROR_TITLE, 3s)) << "Return left the box up";

    EXPECT_TRUE(WaitForKeyboard(*window)) << "the main window did not get the keyboard back";
    // Plot, which the click focused, has it again: Space, typed with the pointer away, plots
    // the same refused text once more.
    seat->MovePointer(1, 1);
    seat->PressKey("space");
    EXPECT_TRUE(seat->WaitForWindow(RANGE_ERROR_TITLE, WINDOW_LIMIT))
        << "the key did not reach the program";
}

TEST_P(Keyboard, ARaiseOrAClickGivesItToTheWindow) {
    const auto window = StartProgram();
    ASSERT_TRUE(window) << missing;
    // Another program's window has the keyboard when a second start raises ours.
    const XWindowId other = seat->PutCover({0, 0, 100, 100}, 0x808080);
    seat->Focus(other);
    const auto raising = StartOn(screens.back().server->DisplayName());
    EXPECT_EQ(raising->WaitForExit(EXIT_LIMIT).value_or("still running"), "exited with 0");
    EXPECT_TRUE(WaitForKeyboard(*window)) << "the raise left the keyboard elsewhere";

    seat->Focus(other);
    ClickOn(*window, EDIT_BOX);
    EXPECT_TRUE(WaitForKeyboard(*window)) << "the click did not take the keyboard";
    TypeAway("30");
    ClickOn(*window, PLOT_BUTTON);
    EXPECT_TRUE(Plotted(*window)) << "the typed 30 did not reach the edit box";
}

INSTANTIATE_TEST_SUITE_P(BareAndManaged, Keyboard, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "UnderOpenbox" : "OnABareServer";
                         });

}  // namespace
}  // namespace e2e
