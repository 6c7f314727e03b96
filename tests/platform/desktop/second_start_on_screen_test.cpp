// The whole way of a second start on a real screen: the program runs through RunProgram on the
// SDL display, another program's window covers it, and a second start in a process of its own
// asks it to come to the top. The request crosses the socket, the listener's thread hands it to
// the main thread, and the window comes back above the other one.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "classic/classic.h"
#include "harness/xvfb_server.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/backend/sdl/sdl_display.h"
#include "platform/desktop/run_program.h"
#include "platform/window/window_system.h"
#include "tests/platform/desktop/test_winmain.h"
#include "tests/support/run_messages.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/solid_paint.h"
#include "tests/support/x_seat.h"

extern char** environ;

namespace platform {
namespace {

constexpr const char* SECOND_START_DIRECTORY = "GRELVIAN_TEST_SECOND_START_DIRECTORY";
// The screen the first instance runs on: instances meet only on the same one.
constexpr const char* SECOND_START_SCREEN = "GRELVIAN_TEST_SECOND_START_SCREEN";
constexpr const char* TITLE = "Grelvian raise target";
constexpr Pixel GREEN = MakePixel(0, 255, 0);
constexpr Pixel BLUE = MakePixel(0, 0, 255);

LRESULT GreenProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PaintSolid(hwnd, RGB(0, 255, 0));
    return 0;
}

// This test program again, running only the second start below.
pid_t StartSecondInstance(const std::string& directory, const std::string& screen) {
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=SecondStartOnScreen.SecondInstance";
    char* argv[] = {program.data(), filter.data(), nullptr};
    setenv(SECOND_START_DIRECTORY, directory.c_str(), 1);
    setenv(SECOND_START_SCREEN, screen.c_str(), 1);
    pid_t child = -1;
    const int failed = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ);
    unsetenv(SECOND_START_DIRECTORY);
    unsetenv(SECOND_START_SCREEN);
    return failed ? -1 : child;
}

TEST(SecondStartOnScreen, BringsTheCoveredWindowBackToTheTop) {
    const char* screen = testing_display::EnsureDisplay();
    if (!screen) {
        if (!testing_display::FindXvfb()) GTEST_SKIP() << "no screen and Xvfb is not installed";
        FAIL() << "Xvfb is installed but did not start";
    }
    const auto x = testing_display::XSeat::Connect(screen);
    ASSERT_TRUE(x);
    const ScratchDirectory directory;
    SetRuntimeDirectoryForTesting(directory.Path());

    bool shown = false;
    bool covered = false;
    bool raised = false;
    int secondStatus = -1;
    winMainBody = [&](const WinMainCall& call) {
        if (call.previous) return 1;
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = GreenProcedure;
        windowClass.hInstance = call.instance;
        windowClass.lpszClassName = "GrelvianMain";
        if (!RegisterClass(&windowClass)) return 2;
        const HWND hwnd = CreateWindow("GrelvianMain", TITLE, WS_POPUP | WS_VISIBLE, 300, 200, 100,
                                       80, HWND{}, HMENU{}, call.instance, nullptr);
        if (!hwnd) return 3;
        UpdateWindow(hwnd);
        const auto place = x->PlaceOf(x->FindWindowByName(TITLE).value_or(0));
        if (!place) return 4;
        const auto centreIs = [&](Pixel colour) {
            return [&x, place, colour] {
                return x->PixelAt(place->x + place->width / 2, place->y + place->height / 2) ==
                       colour;
            };
        };
        shown = testing_display::RunMessagesUntil(hwnd, centreIs(GREEN), 5000);
        const auto cover = x->PutCover(
            {place->x - 10, place->y - 10, place->width + 20, place->height + 20}, BLUE);
        covered = testing_display::RunMessagesUntil(hwnd, centreIs(BLUE), 5000);

        const pid_t second = StartSecondInstance(
            directory.Path(), static_cast<SdlDisplay&>(CurrentDisplay()).ScreenName());
        raised = second > 0 && testing_display::RunMessagesUntil(hwnd, centreIs(GREEN), 5000);
        if (second > 0) waitpid(second, &secondStatus, 0);
        x->RemoveCover(cover);
        DestroyWindow(hwnd);
        return 0;
    };
    char program[] = "grelvian";
    char* argv[] = {program, nullptr};
    const int result = RunProgram(1, argv);
    ResetWindowSystem();
    InstallDisplay(nullptr);
    SetRuntimeDirectoryForTesting("");
    winMainBody = {};

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(shown) << "the window never showed";
    EXPECT_TRUE(covered) << "the other window did not cover ours";
    EXPECT_TRUE(raised) << "the second start did not bring the window back";
    ASSERT_TRUE(WIFEXITED(secondStatus));
    EXPECT_EQ(WEXITSTATUS(secondStatus), 0) << "the second start's own checks failed";
}

// Run only by the test above, in a process of its own: what the program does when it finds
// itself the second instance. It makes no window and needs no screen.
TEST(SecondStartOnScreen, SecondInstance) {
    const char* directory = std::getenv(SECOND_START_DIRECTORY);
    if (!directory) GTEST_SKIP() << "started only by BringsTheCoveredWindowBackToTheTop";
    SetRuntimeDirectoryForTesting(directory);
    const headless::Session session;
    winMainBody = [](const WinMainCall& call) {
        if (!call.previous) return 1;
        return BringWindowToTop(FindWindow("GrelvianMain", nullptr)) ? 0 : 2;
    };
    const char* screen = std::getenv(SECOND_START_SCREEN);
    EXPECT_EQ(RunDesktopWinMain(SW_SHOWNORMAL, {}, screen ? screen : ""), 0);
    EXPECT_EQ(LiveWindowCount(), 0);
}

}  // namespace
}  // namespace platform
