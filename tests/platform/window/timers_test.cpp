// Timers: when WM_TIMER is made, how a late timer catches up (once), how timers due close
// together share a wake, restarting, killing, identifier 0 and TIMERPROC callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "classic/user.h"
#include "platform/window/timers.h"
#include "recording_window.h"

namespace windowtest {
namespace {

class TimerTest : public WindowTest {
protected:
    TimerTest() {
        main = Popup("main", {0, 0, 100, 100});
        Pump();
        React("main", WM_TIMER, [this](HWND, WPARAM wParam, LPARAM) {
            ticks.push_back(session.Now());
            ids.push_back(wParam);
            return 0;
        });
    }

    // Timers 1 and 2 ended and what they did forgotten, for the next case of a test.
    void StartOver() {
        ticks.clear();
        ids.clear();
        EXPECT_TRUE(KillTimer(main, 1));
        EXPECT_TRUE(KillTimer(main, 2));
    }

    HWND main;
    std::vector<std::uint32_t> ticks;
    std::vector<WPARAM> ids;
};

TEST_F(TimerTest, AdvanceStopsAtEachDueTimeAndEndsAtItsEnd) {
    SetTimer(main, 1, 100, nullptr);
    session.Advance(350);
    session.RunPending();
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{1100, 1200, 1300}));
    EXPECT_EQ(session.Now(), 1350u);
}

TEST_F(TimerTest, ALateTimerFiresOnceAndCountsItsNextPeriodFromThen) {
    SetTimer(main, 1, 100, nullptr);
    // The program computes for a second without looking at its messages.
    session.Then([this] { session.SetTime(session.Now() + 1000); });
    session.Advance(150);
    session.RunPending();
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{2000, 2100}));
}

TEST_F(TimerTest, ATolerantTimerWaitsToShareAWakeAndSetTimersAreNeverLate) {
    // A blink every 500 ms that may wait 100 ms and, from 10 ms later, a tick every 100 ms: the
    // blink due at 1500 waits for the tick at 1510, and from then on they come together.
    platform::StartTimer(main, 1, 500, nullptr, 100);
    session.Then([this] { session.SetTime(session.Now() + 10); });
    session.Then([this] { SetTimer(main, 2, 100, nullptr); });
    session.Advance(1100);
    session.RunPending();
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{1110, 1210, 1310, 1410, 1510, 1510, 1610, 1710,
                                                 1810, 1910, 2010, 2010, 2110}));
    EXPECT_EQ(ids, (std::vector<WPARAM>{2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 1, 2, 2}));

    // The other way round, a tick due 30 ms before a blink: the tick comes on time, never later
    // for the blink, and the blink waits 70 ms for the next tick.
    StartOver();
    SetTimer(main, 2, 100, nullptr);
    session.Then([this] { session.SetTime(session.Now() + 30); });
    session.Then([this] { platform::StartTimer(main, 1, 500, nullptr, 100); });
    session.Advance(600);
    session.RunPending();
    const std::uint32_t start = ticks.front() - 100;
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{start + 100, start + 200, start + 300, start + 400,
                                                 start + 500, start + 600, start + 600}));
    EXPECT_EQ(ids, (std::vector<WPARAM>{2, 2, 2, 2, 2, 1, 2}));

    // Two timers of SetTimer 10 ms apart each come at their own moment.
    StartOver();
    SetTimer(main, 1, 500, nullptr);
    session.Then([this] { session.SetTime(session.Now() + 10); });
    session.Then([this] { SetTimer(main, 2, 500, nullptr); });
    session.Advance(500);
    session.RunPending();
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[1] - ticks[0], 10u);
    EXPECT_EQ(ids, (std::vector<WPARAM>{1, 2}));
}

TEST_F(TimerTest, TimerComesAfterPaintingAndPostedMessages) {
    SetTimer(main, 1, 100, nullptr);
    session.Then([this] {
        session.SetTime(1100);
        PostMessage(main, WM_USER, 0, 0);
        InvalidateRect(main, nullptr, FALSE);
    });
    Take({});
    session.RunPending();
    EXPECT_EQ(Take({WM_USER, WM_PAINT, WM_TIMER}),
              (Log{{"main", WM_USER}, {"main", WM_PAINT}, {"main", WM_TIMER}}));
}

TEST_F(TimerTest, SettingAnExistingTimerRestartsItsPeriod) {
    SetTimer(main, 1, 100, nullptr);
    session.Advance(50);
    session.Then([this] { EXPECT_EQ(SetTimer(main, 1, 100, nullptr), 1); });
    session.Advance(120);
    session.RunPending();
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{1150}));
}

TEST_F(TimerTest, KilledTimersStop) {
    SetTimer(main, 1, 100, nullptr);
    session.Advance(100);
    session.Then([this] {
        EXPECT_TRUE(KillTimer(main, 1));
        EXPECT_FALSE(KillTimer(main, 1));
    });
    session.Advance(500);
    session.RunPending();
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{1100}));
}

TEST_F(TimerTest, IdentifierZeroIsATimerOfItsOwn) {
    EXPECT_EQ(SetTimer(main, 0, 100, nullptr), 1);
    EXPECT_EQ(SetTimer(main, 7, 250, nullptr), 7);
    session.Advance(300);
    session.RunPending();
    EXPECT_EQ(ids, (std::vector<WPARAM>{0, 0, 7, 0}));
    EXPECT_TRUE(KillTimer(main, 0));
    EXPECT_TRUE(KillTimer(main, 7));
}

TEST_F(TimerTest, TimerProcTakesTheTickInsteadOfTheWindow) {
    static std::vector<UINT> calls;
    calls.clear();
    SetTimer(main, 3, 100, [](HWND, UINT message, UINT id, DWORD) {
        EXPECT_EQ(message, WM_TIMER);
        calls.push_back(id);
    });
    session.Advance(200);
    session.RunPending();
    EXPECT_EQ(calls, (std::vector<UINT>{3, 3}));
    EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerTest, NoTimerIsGivenWhenAllAreTaken) {
    int made = 0;
    while (SetTimer(main, static_cast<UINT>(made + 1), 100, nullptr) != 0 && made < 1000) ++made;
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 1000);
    EXPECT_TRUE(KillTimer(main, 1));
    EXPECT_EQ(SetTimer(main, 5000, 100, nullptr), 5000);
}

}  // namespace
}  // namespace windowtest
