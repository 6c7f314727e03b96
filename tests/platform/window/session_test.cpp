// The headless driver: steps played while the program waits, the virtual clock, running out, and
// finding the control to click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/user.h"
#include "platform/window/window_system.h"
#include "recording_window.h"

namespace windowtest {
namespace {

using SessionTest = WindowTest;

TEST_F(SessionTest, StepsRunInOrderAndTheLoopEndsWhenTheyRunOut) {
    Popup("main", {0, 0, 100, 100});
    std::vector<int> order;
    session.Then([&] { order.push_back(1); });
    session.Then([&] {
        order.push_back(2);
        EXPECT_FALSE(session.RanOut());
    });
    EXPECT_EQ(RunLoop(), static_cast<WPARAM>(-1));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(session.RanOut());
}

TEST_F(SessionTest, TheProgramsQuitEndsTheLoopWithoutRunningOut) {
    const HWND main = Popup("main", {0, 0, 100, 100});
    React("main", WM_DESTROY, [](HWND, WPARAM, LPARAM) {
        PostQuitMessage(3);
        return 0;
    });
    session.Then([main] { PostMessage(main, WM_CLOSE, 0, 0); });
    EXPECT_EQ(RunLoop(), 3);
    EXPECT_FALSE(session.RanOut());
}

TEST_F(SessionTest, TimeStandsStillWithoutAdvance) {
    const HWND main = Popup("main", {0, 0, 100, 100});
    SetTimer(main, 1, 100, nullptr);
    EXPECT_EQ(RunLoop(), static_cast<WPARAM>(-1));
    EXPECT_EQ(session.Now(), 1000u);
    EXPECT_EQ(Take({WM_TIMER}), Log{});
}

TEST_F(SessionTest, AdvanceRunsTheProgramsOwnLoop) {
    const HWND main = Popup("main", {0, 0, 100, 100});
    SetTimer(main, 1, 100, nullptr);
    session.Advance(250);
    session.Then([this] { EXPECT_EQ(session.Now(), 1250u); });
    RunLoop();
    EXPECT_EQ(Take({WM_TIMER}), (Log{{"main", WM_TIMER}, {"main", WM_TIMER}}));
}

TEST_F(SessionTest, ClickControlUsesTheFrontMostWindowWithThatControl) {
    const HWND main = Popup("main", {0, 0, 200, 100});
    Child("plot", main, 1, {10, 10, 50, 30});
    const HWND box = Popup("box", {300, 300, 400, 400});
    Child("ok", box, 1, {10, 10, 50, 30});
    Take({});
    session.ClickControl(1);
    session.Then([main] { BringWindowToTop(main); });
    session.ClickControl(1);
    RunLoop();
    EXPECT_EQ(Take({WM_LBUTTONDOWN}), (Log{{"ok", WM_LBUTTONDOWN}, {"plot", WM_LBUTTONDOWN}}));
}

TEST_F(SessionTest, AStepThatCannotBeDoneIsAFailureAndEndsTheScript) {
    Popup("main", {0, 0, 200, 100});
    bool ranAfter = false;
    session.ClickControl(77);
    session.Then([&] { ranAfter = true; });
    RunLoop();
    EXPECT_FALSE(ranAfter);
    ASSERT_EQ(session.Failures().size(), 1u);
    EXPECT_NE(session.Failures()[0].find("77"), std::string::npos);
    // The fixture checks for failures at the end; this one was expected.
    session.ClearFailures();
}

TEST_F(SessionTest, TypeGivesEachCharacterItsKey) {
    const HWND main = Popup("main", {0, 0, 200, 100});
    SetFocus(main);
    session.Type("a7B");
    RunLoop();
    std::vector<WPARAM> keys;
    std::vector<WPARAM> characters;
    for (const Logged& entry : TakeEntries({WM_KEYDOWN, WM_CHAR})) {
        (entry.message == WM_KEYDOWN ? keys : characters).push_back(entry.wParam);
    }
    EXPECT_EQ(keys, (std::vector<WPARAM>{'A', '7', VK_SHIFT, 'B'}));
    EXPECT_EQ(characters, (std::vector<WPARAM>{'a', '7', 'B'}));
}

TEST_F(SessionTest, SnapshotAndTopLevelFindTheWindowByTitle) {
    const HWND main = Popup("Grelvian", {0, 0, 20, 10});
    EXPECT_EQ(session.TopLevel("Grelvian"), main);
    EXPECT_FALSE(session.TopLevel("Other"));
    FillThroughDC(main, {0, 0, 20, 10}, RGB(255, 0, 0));
    const platform::Surface copy = session.Snapshot(main);
    FillThroughDC(main, {0, 0, 20, 10}, RGB(0, 0, 0));
    EXPECT_EQ(copy.At(5, 5), RED);
    EXPECT_EQ(session.SurfaceOf(main)->At(5, 5), BLACK);
}

TEST_F(SessionTest, RunPendingStopsWhenTheStepsAreDone) {
    const HWND main = Popup("main", {0, 0, 100, 100});
    SetTimer(main, 1, 100, nullptr);
    session.Advance(250);
    session.RunPending();
    EXPECT_FALSE(session.RanOut());
    EXPECT_EQ(session.Now(), 1250u);
    EXPECT_EQ(Take({WM_TIMER}).size(), 2u);
}

// A program that waits while nothing moves would spin for ever on the virtual clock: the session
// ends it with a line naming what it waited for. Each loop here is a fault the session must catch.
TEST_F(SessionTest, AWaitThatNothingMovesEndsTheTestNamingWhatItWaitedFor) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const HWND main = Popup("main", {0, 0, 100, 100});
    SetTimer(main, 1, 100, nullptr);
    session.Advance(250);
    // Looking for messages over and over never lets the Advance's time pass.
    EXPECT_DEATH(
        {
            MSG msg{};
            for (;;) {
                if (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
            }
        },
        "asked for input 100000 times in a row at 1000 ms on the virtual clock, waiting until "
        "1000 ms, when a timer is due, and neither the clock nor the queue moved; still to "
        "play: 1 step");
    // A loop that goes on waiting after its script has run out and WM_QUIT has come.
    EXPECT_DEATH(
        {
            MSG msg{};
            for (;;) {
                if (GetMessage(&msg, HWND{}, 0, 0)) DispatchMessage(&msg);
            }
        },
        "after its script had run out");
}

}  // namespace
}  // namespace windowtest
