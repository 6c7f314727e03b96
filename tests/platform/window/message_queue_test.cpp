// The queue itself: the order of posted messages and the quit request, PeekMessage without
// removing, and filters.
#include <gtest/gtest.h>

#include "classic/user.h"
#include "recording_window.h"

namespace windowtest {
namespace {

// Checks the order in which GetMessage and PeekMessage hand out posted messages, timers and the
// quit request, and how filters by window and by message number narrow that. The fixture makes two
// top-level windows and empties the queue and the log, so what a test finds is what it posted.
// Most calls take messages straight from the queue without dispatching them.
class QueueTest : public WindowTest {
protected:
    QueueTest() {
        main = Popup("main", {0, 0, 100, 100});
        other = Popup("other", {200, 0, 300, 100});
        Pump();
        Take({});
    }

    HWND main;
    HWND other;
};

TEST_F(QueueTest, QuitComesAfterThePostedMessagesBeforeIt) {
    PostMessage(main, WM_USER, 0, 0);
    PostQuitMessage(5);
    PostMessage(other, WM_USER, 0, 0);
    MSG msg{};
    ASSERT_TRUE(GetMessage(&msg, HWND{}, 0, 0));
    EXPECT_EQ(msg.hwnd, main);
    ASSERT_TRUE(GetMessage(&msg, HWND{}, 0, 0));
    EXPECT_EQ(msg.hwnd, other);
    // The quit request is held back until the posted messages are gone, even the one posted after
    // it. Its exit code arrives in wParam.
    EXPECT_FALSE(GetMessage(&msg, HWND{}, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 5);
}

TEST_F(QueueTest, PeekWithoutRemovingLeavesTheMessage) {
    PostMessage(main, WM_USER + 1, 7, 8);
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, HWND{}, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
    EXPECT_EQ(msg.wParam, 7);
    EXPECT_EQ(msg.lParam, 8);
    EXPECT_FALSE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, AFilteredLoopTakesOnlyItsOwnAndSleepsThroughOtherWindowsTimers) {
    PostMessage(main, WM_USER, 0, 0);
    PostMessage(other, WM_USER + 2, 0, 0);
    SetTimer(main, 1, 100, nullptr);
    session.SetTime(5000);  // main's timer is long due
    MSG msg{};
    ASSERT_TRUE(GetMessage(&msg, other, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 2);
    // Nothing more for "other": the loop waits (and runs out) instead of spinning on main's timer.
    EXPECT_FALSE(GetMessage(&msg, other, 0, 0));
    // Tells this FALSE from that of a quit request: the session had nothing more to supply.
    EXPECT_TRUE(session.RanOut());
    // The filtered calls left main's message in the queue. The range WM_USER to WM_USER keeps
    // main's due timer out of this result.
    ASSERT_TRUE(PeekMessage(&msg, HWND{}, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, main);
}

TEST_F(QueueTest, SendCallsAtOnceAndPostWaitsForTheLoop) {
    React("main", WM_USER,
          [](HWND, WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); });
    // The handler has run by the time SendMessage returns, so its result comes straight back: 21 *
    // 2 = 42.
    EXPECT_EQ(SendMessage(main, WM_USER, 21, 0), 42);
    EXPECT_EQ(Take({WM_USER}), (Log{{"main", WM_USER}}));
    EXPECT_TRUE(PostMessage(main, WM_USER, 1, 0));
    EXPECT_EQ(Take({WM_USER}), Log{});
    Pump();
    EXPECT_EQ(Take({WM_USER}), (Log{{"main", WM_USER}}));
}

}  // namespace
}  // namespace windowtest
