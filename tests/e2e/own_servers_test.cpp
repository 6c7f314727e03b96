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

#include "tests/e2e/program_process.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/x_seat.h"
#include "tests/support/xvfb_server.h"

namespace e2e {
namespace {

using namespace testing_display;
using namespace std::chrono_literals;

const std::filesystem::path PROGRAM = std::filesystem::path(GRELVIAN_BUILD_DIR) / "grelvian";
constexpr char MAIN_TITLE[] = "Grelvian";
// Generous, for a loaded machine and the sanitizer build; a healthy program needs a fraction.
constexpr auto WINDOW_LIMIT = 10s;
constexpr auto EXIT_LIMIT = 5s;

// An X server of the test's own, the test's seat at it, and the program started there.
struct Screen {
    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<XSeat> seat;
    std::unique_ptr<ProgramProcess> program;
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
    ProgramProcess& Start(Screen& screen) {
        screen.program = StartOn(screen.server->DisplayName());
        return *screen.program;
    }
    std::unique_ptr<ProgramProcess> StartOn(const std::string& displayName) {
        auto program =
            ProgramProcess::Start(PROGRAM,
                                  {{"DISPLAY", displayName},
                                   {"XDG_RUNTIME_DIR", runtimeDirectory.string()},
                                   // The sanitizer build's leak check has no say here.
                                   {"ASAN_OPTIONS", "detect_leaks=0"}},
                                  runtimeDirectory / ("output-" + std::to_string(++starts)));
        if (!program) throw std::runtime_error("cannot start " + PROGRAM.string());
        return program;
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

}  // namespace
}  // namespace e2e
