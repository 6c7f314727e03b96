// A second start while the program runs: it brings the running window to the top and ends with 0
// at once, reading no picture and making no window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "chart/series_plot.h"
#include "platform/desktop/run_program.h"
#include "platform/window/window_system.h"
#include "shell/main_window.h"
#include "tests/shell/program_fixture.h"

namespace grelvian_test {
namespace {

class SecondInstanceTest : public ProgramTest {
protected:
    SecondInstanceTest() {
        runtime = directory / "runtime";
        std::filesystem::create_directory(runtime);
        ::chmod(runtime.c_str(), 0700);
        platform::SetRuntimeDirectoryForTesting(runtime.string());
    }
    ~SecondInstanceTest() override { platform::SetRuntimeDirectoryForTesting(""); }

    std::filesystem::path runtime;
};

TEST_F(SecondInstanceTest, ASecondStartEndsAtOnceAndLeavesTheFirstRunning) {
    UseDefaultPicture();
    session.Then([&] {
        HWND first = Main();
        ASSERT_TRUE(first);
        const int windows = platform::LiveWindowCount();
        const HGLOBAL picture = background.BlockHandle();
        // The picture is gone: a second start that tried to read it would fail differently.
        std::filesystem::remove(directory / "BKGND.BMP");

        EXPECT_EQ(platform::RunDesktopWinMain(SW_SHOWNORMAL), 0);

        EXPECT_EQ(platform::LiveWindowCount(), windows) << "the second start made no window";
        EXPECT_EQ(background.BlockHandle(), picture) << "nor read a picture";
        EXPECT_EQ(hwndMain, first);
        EXPECT_EQ(platform::TopLevelWindows().front(), first) << "the running window is on top";
    });
    session.ClickControl(1);
    session.Advance(300);
    session.Then([&] { EXPECT_EQ(plottedCount, 4) << "the first instance goes on as before"; });
    session.ClickControl(2);
    EXPECT_EQ(platform::RunDesktopWinMain(SW_SHOWNORMAL), 0);
    EXPECT_FALSE(session.RanOut());
    ExpectEverythingReleased();
}

}  // namespace
}  // namespace grelvian_test
