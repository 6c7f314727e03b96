// The real program when its display goes from under it: the X server ends, or another client
// destroys its window. Either way it must end soon and leave nothing behind that would stop the
// next start (the raise socket), and the next start, on a new server, must show its window.
// Each test starts X servers of its own, since it ends them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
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

class LostDisplay : public testing::Test {
protected:
    void SetUp() override {
        if (!testing_display::FindXvfb()) GTEST_SKIP() << "Xvfb is not installed";
        runtimeDirectory = MakeScratchDirectory("grelvian-e2e-lost");
        ASSERT_EQ(chmod(runtimeDirectory.c_str(), 0700), 0);
    }
    void TearDown() override {
        if (HasFailure() && program) std::cout << "the program's output:\n" << program->Output();
        program.reset();
        std::filesystem::remove_all(runtimeDirectory);
    }

    // A fresh server, with the program started on it and its window shown.
    void StartOnNewServer() {
        program.reset();
        desk.reset();
        server = testing_display::XvfbServer::Start();
        ASSERT_TRUE(server) << "Xvfb did not start";
        desk = XSeat::Connect(server->DisplayName(), XErrors::Ignored);
        ASSERT_TRUE(desk);
        program = ProgramProcess::Start(PROGRAM,
                                        {{"DISPLAY", server->DisplayName()},
                                         {"XDG_RUNTIME_DIR", runtimeDirectory.string()},
                                         // The sanitizer build's leak check has no say here.
                                         {"ASAN_OPTIONS", "detect_leaks=0"}},
                                        runtimeDirectory / ("output-" + std::to_string(++starts)));
        ASSERT_TRUE(program);
        window = desk->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT);
        ASSERT_TRUE(window) << "no window was shown";
    }

    bool SocketLeft() const {
        for (const auto& entry : std::filesystem::directory_iterator(runtimeDirectory))
            if (entry.is_socket()) return true;
        return false;
    }

    std::filesystem::path runtimeDirectory;
    std::unique_ptr<testing_display::XvfbServer> server;
    std::unique_ptr<XSeat> desk;
    std::unique_ptr<ProgramProcess> program;
    std::optional<XWindowId> window;
    int starts = 0;
};

// The end used to hang in about half the runs, so it is tried a few times.
TEST_F(LostDisplay, AnEndedServerEndsTheProgramWithOneLineAndStatusOne) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt + 1));
        StartOnNewServer();
        if (HasFatalFailure()) return;
        desk.reset();
        server.reset();  // ends the X server
        ASSERT_EQ(program->WaitForExit(EXIT_LIMIT).value_or("still running"), "exited with 1");
        const std::string output = program->Output();
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        EXPECT_FALSE(SocketLeft()) << "the raise socket outlived the program";
    }
    // Nothing of the lost instance stands in the way of the next one.
    StartOnNewServer();
}

TEST_F(LostDisplay, AWindowDestroyedByAnotherClientEndsTheProgramCleanly) {
    StartOnNewServer();
    if (HasFatalFailure()) return;
    desk->DestroyWindow(*window);
    EXPECT_EQ(program->WaitForExit(EXIT_LIMIT).value_or("still running"), "exited with 0");
    EXPECT_FALSE(SocketLeft()) << "the raise socket outlived the program";
    StartOnNewServer();
}

}  // namespace
}  // namespace e2e
