// The start-up code around WinMain: how it is called as the first instance, as a second one
// (whose FindWindow and BringWindowToTop reach the first), or alone when the runtime directory
// is unusable.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "classic/user.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/desktop/instance_lock.h"
#include "platform/desktop/raise_listener.h"
#include "platform/desktop/run_program.h"
#include "platform/window/window_system.h"
#include "tests/platform/desktop/raise_peer.h"
#include "tests/platform/desktop/test_winmain.h"
#include "tests/support/scratch_directory.h"

namespace platform {
namespace {

class RunWinMainTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(directory.Path().empty());
        SetRuntimeDirectoryForTesting(directory.Path());
        winMainCalls.clear();
        winMainBody = {};
        ResetWindowSystem();
    }
    void TearDown() override {
        SetRuntimeDirectoryForTesting("");
        winMainBody = {};
        ExpectForeignWindowHooksGone();
    }
    static void ExpectForeignWindowHooksGone() {
        EXPECT_FALSE(FindWindow("GrelvianMain", nullptr));
    }

    ScratchDirectory directory;
    headless::Session session;
};

TEST_F(RunWinMainTest, FirstInstanceHoldsLockAndSocketWhileWinMainRuns) {
    bool lockedMeanwhile = false;
    bool listeningMeanwhile = false;
    winMainBody = [&](const WinMainCall&) {
        auto other = InstanceLock::Try(directory / "grelvian.lock");
        lockedMeanwhile = other.Ok() && !other.Value();
        listeningMeanwhile = std::filesystem::exists(directory / "grelvian.sock");
        return 7;
    };
    EXPECT_EQ(RunDesktopWinMain(SW_SHOWNORMAL, "-x file.bmp"), 7);
    ASSERT_EQ(winMainCalls.size(), 1u);
    EXPECT_TRUE(winMainCalls[0].instance);
    EXPECT_FALSE(winMainCalls[0].previous);
    EXPECT_EQ(winMainCalls[0].commandLine, "-x file.bmp");
    EXPECT_EQ(winMainCalls[0].showCommand, SW_SHOWNORMAL);
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_TRUE(listeningMeanwhile);

    // All given back at the end.
    EXPECT_FALSE(std::filesystem::exists(directory / "grelvian.sock"));
    auto after = InstanceLock::Try(directory / "grelvian.lock");
    ASSERT_TRUE(after.Ok());
    EXPECT_TRUE(after.Value().has_value());
}

TEST_F(RunWinMainTest, SecondStartRaisesTheFirstThroughItsSocket) {
    // The test plays the running instance: it holds the lock and listens.
    auto lock = InstanceLock::Try(directory / "grelvian.lock");
    ASSERT_TRUE(lock.Ok() && lock.Value());
    std::mutex raisedLock;
    std::condition_variable raisedChanged;
    int raised = 0;
    auto listener = RaiseListener::Start(directory / "grelvian.sock", [&] {
        const std::lock_guard<std::mutex> guard(raisedLock);
        ++raised;
        raisedChanged.notify_all();
    });
    ASSERT_TRUE(listener.Ok()) << listener.Reason();

    // What the program does as a second instance.
    HWND found{};
    BOOL broughtToTop = FALSE;
    winMainBody = [&](const WinMainCall& call) {
        if (!call.previous) return 1;
        found = FindWindow("GrelvianMain", nullptr);
        broughtToTop = BringWindowToTop(found);
        return 0;
    };
    EXPECT_EQ(RunDesktopWinMain(SW_SHOWNORMAL), 0);
    ASSERT_EQ(winMainCalls.size(), 1u);
    EXPECT_TRUE(winMainCalls[0].previous);
    EXPECT_TRUE(found);
    EXPECT_TRUE(broughtToTop);
    EXPECT_EQ(LiveWindowCount(), 0);
    std::unique_lock<std::mutex> guard(raisedLock);
    EXPECT_TRUE(
        raisedChanged.wait_for(guard, std::chrono::seconds(5), [&] { return raised == 1; }));
}

TEST_F(RunWinMainTest, SecondStartWhoseFirstDoesNotListenEndsAnyway) {
    auto lock = InstanceLock::Try(directory / "grelvian.lock");
    ASSERT_TRUE(lock.Ok() && lock.Value());
    BOOL broughtToTop = TRUE;
    winMainBody = [&](const WinMainCall& call) {
        broughtToTop = BringWindowToTop(FindWindow("GrelvianMain", nullptr));
        return call.previous ? 0 : 1;
    };
    EXPECT_EQ(RunDesktopWinMain(SW_SHOWNORMAL), 0);
    EXPECT_FALSE(broughtToTop);
}

// Requests that pile up while the main thread is busy are one raise, not one each: a flood
// neither grows a queue nor keeps the window coming up long after it ended, and a request made
// after the main thread took the waiting one raises again at once.
TEST_F(RunWinMainTest, RaiseRequestsWaitingForTheMainThreadAreOneRaise) {
    int afterFlood = -1;
    int afterNextStart = -1;
    winMainBody = [&](const WinMainCall&) {
        const HWND hwnd = CreateWindow("button", "top", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, HWND{},
                                       HMENU{}, HINSTANCE{}, nullptr);
        if (!hwnd) return 1;
        const int before = session.Display().RaiseCount();
        constexpr int FLOOD = 300;
        for (int request = 0; request < FLOOD; ++request) {
            if (!SendAndWaitForHangUp(directory / "grelvian.sock", "raise\n")) return 2;
        }
        MSG msg;
        while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        afterFlood = session.Display().RaiseCount() - before;
        if (!SendAndWaitForHangUp(directory / "grelvian.sock", "raise\n")) return 3;
        while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        afterNextStart = session.Display().RaiseCount() - before;
        DestroyWindow(hwnd);
        return 0;
    };
    EXPECT_EQ(RunDesktopWinMain(SW_SHOWNORMAL), 0);
    EXPECT_EQ(afterFlood, 1);
    EXPECT_EQ(afterNextStart, 2);
}

TEST_F(RunWinMainTest, UnusableRuntimeDirectoryRunsAsTheOnlyInstance) {
    ASSERT_EQ(chmod(directory.Path().c_str(), 0755), 0);
    int nestedResult = -1;
    winMainBody = [&](const WinMainCall& call) {
        // Without a lock a start cannot know about another, so each runs as if alone.
        if (winMainCalls.size() == 1) nestedResult = RunDesktopWinMain(SW_SHOWNORMAL);
        return call.previous ? 1 : 0;
    };
    EXPECT_EQ(RunDesktopWinMain(SW_SHOWNORMAL), 0);
    EXPECT_EQ(nestedResult, 0);
    ASSERT_EQ(winMainCalls.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(directory / "grelvian.lock"));
}

}  // namespace
}  // namespace platform
