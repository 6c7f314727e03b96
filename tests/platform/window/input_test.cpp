// Input: mouse routing to the window under the pointer or the capture, keys to the focus, focus
// messages, disabled windows, the system-modal window, double clicks and close requests.
#include <gtest/gtest.h>

#include <vector>

#include "classic/user.h"
#include "platform/window/display.h"
#include "platform/window/window_system.h"
#include "recording_window.h"

namespace windowtest {
namespace {

using platform::InputEvent;
using platform::InputKind;

// Sends input through the session to three nested windows and checks which window logs which
// message, and with what parameters. A test queues events with ClickAt, Press or Deliver, runs the
// loop, then reads the log through Take or TakeEntries, filtered to the messages it names.
// Reactions set with React run while a message is being handled, which lets a test take the
// capture or sample the key state at that moment. The order matters: nothing queued in the session
// is seen before the loop runs.
class InputTest : public WindowTest {
protected:
    // main 200 x 100 at (100, 50); "button" at (10, 10) of 40 x 20, with "inner" at (5, 5) of 10
    // x 10.
    InputTest() {
        main = Popup("main", {100, 50, 300, 150});
        button = Child("button", main, 1, {10, 10, 50, 30});
        inner = Child("inner", button, 2, {5, 5, 15, 15});
        Pump();
        // Drops the messages of creation and first painting, so a test sees only what it causes
        // itself.
        Take({});
    }

    // The event names the display window of topLevel, and x and y are that window's client pixels,
    // even when the point lies over a child. A clickCount of 2 marks the second press of a double
    // click.
    InputEvent Mouse(InputKind kind, HWND topLevel, int x, int y, int clickCount = 1) const {
        InputEvent event;
        event.kind = kind;
        event.window = platform::DisplayWindowOf(topLevel);
        event.x = x;
        event.y = y;
        event.clickCount = clickCount;
        return event;
    }

    // Hands over all the events in one answer, so they wait together when the loop runs; the
    // merging of mouse moves depends on that.
    void Deliver(std::vector<InputEvent> events) {
        session.Send([events] { return events; });
        RunLoop();
    }

    // The cast to SHORT restores the sign of a coordinate left of or above the window: 0xFFFB
    // reads as -5, not 65531.
    static int X(LPARAM lParam) { return static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))); }
    static int Y(LPARAM lParam) { return static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam))); }

    HWND main;
    HWND button;
    HWND inner;
};

TEST_F(InputTest, TheDeepestWindowUnderThePointerGetsTheClickInItsClientPixels) {
    struct Case {
        int x;
        int y;
        const char* window;
        int clientX;
        int clientY;
    };
    // In main's pixels "button" covers x 10 to 49 and y 10 to 29, and "inner" covers 15 to 24 both
    // ways. So (24, 24) is the last pixel of "inner", 24 - 10 - 5 = 9, while (25, 25) falls back
    // to "button" as 25 - 10 = 15. The point (50, 30) is just past the corner of "button".
    const Case cases[] = {
        {12, 13, "button", 2, 3},   {16, 16, "inner", 1, 1},  {24, 24, "inner", 9, 9},
        {25, 25, "button", 15, 15}, {50, 30, "main", 50, 30},
    };
    for (const Case& test : cases) {
        session.ClickAt(main, test.x, test.y);
        RunLoop();
        const auto entries = TakeEntries({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
        ASSERT_EQ(entries.size(), 3u) << test.x << "," << test.y;
        for (const Logged& entry : entries)
            EXPECT_EQ(entry.window, test.window) << test.x << "," << test.y;
        EXPECT_EQ(X(entries[1].lParam), test.clientX);
        EXPECT_EQ(Y(entries[1].lParam), test.clientY);
        // wParam holds the buttons that are down after the event, so the press includes the left
        // button and the release no longer does.
        EXPECT_EQ(entries[0].wParam, 0);
        EXPECT_EQ(entries[1].wParam, MK_LBUTTON);
        EXPECT_EQ(entries[2].wParam, 0);
    }
}

TEST_F(InputTest, TheCaptureWindowGetsTheMouseWhereverItIs) {
    React("button", WM_LBUTTONDOWN, [](HWND hwnd, WPARAM, LPARAM) {
        SetCapture(hwnd);
        return 0;
    });
    // Only the press lies over "button". The later points are outside it and still count from its
    // corner: 5 - 10 = -5, 2 - 10 = -8 and 150 - 10 = 140.
    Deliver({Mouse(InputKind::MouseDown, main, 12, 12), Mouse(InputKind::MouseMove, main, 5, 2),
             Mouse(InputKind::MouseUp, main, 150, 90)});
    const auto entries = TakeEntries({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1], (Logged{"button", WM_MOUSEMOVE}));
    EXPECT_EQ(X(entries[1].lParam), -5);
    EXPECT_EQ(Y(entries[1].lParam), -8);
    EXPECT_EQ(entries[2], (Logged{"button", WM_LBUTTONUP}));
    EXPECT_EQ(X(entries[2].lParam), 140);
    // Letting the button go does not end the capture; it lasts until ReleaseCapture.
    EXPECT_EQ(GetCapture(), button);
    ReleaseCapture();
    EXPECT_FALSE(GetCapture());
}

TEST_F(InputTest, DisabledWindowsTakeNoInput) {
    // The result tells whether the window was disabled before the call, so the first call gives
    // FALSE and the second TRUE.
    EXPECT_FALSE(EnableWindow(button, FALSE));
    EXPECT_TRUE(EnableWindow(button, FALSE));
    EXPECT_FALSE(IsWindowEnabled(button));
    session.ClickAt(main, 16, 16);  // over "inner", whose parent is disabled
    RunLoop();
    EXPECT_EQ(Take({WM_LBUTTONDOWN}), (Log{{"main", WM_LBUTTONDOWN}}));

    SetFocus(inner);
    session.Press('A', 'a');
    RunLoop();
    EXPECT_EQ(Take({WM_KEYDOWN, WM_CHAR}), Log{}) << "a child of a disabled window";

    EnableWindow(main, FALSE);
    session.ClickAt(main, 60, 60);
    RunLoop();
    EXPECT_EQ(Take({WM_LBUTTONDOWN}), Log{});
}

TEST_F(InputTest, DisablingTheFocusWindowTakesTheFocus) {
    SetFocus(inner);
    Take({});
    // The focus is on "inner", a child of the window being disabled. It is taken away before
    // WM_ENABLE is sent, and no other window gets it.
    EnableWindow(button, FALSE);
    EXPECT_FALSE(GetFocus());
    EXPECT_EQ(Take({WM_KILLFOCUS, WM_ENABLE}),
              (Log{{"inner", WM_KILLFOCUS}, {"button", WM_ENABLE}}));
    EnableWindow(button, TRUE);
    EXPECT_EQ(Take({WM_ENABLE}), (Log{{"button", WM_ENABLE}}));
}

TEST_F(InputTest, FocusMovesWithKillThenSet) {
    EXPECT_FALSE(SetFocus(button));
    EXPECT_EQ(SetFocus(inner), button);
    // Setting the focus where it already is returns that window and sends no message, which is why
    // four calls log only four messages in all.
    EXPECT_EQ(SetFocus(inner), inner);
    EXPECT_EQ(SetFocus(HWND{}), inner);
    const auto entries = TakeEntries({WM_SETFOCUS, WM_KILLFOCUS});
    EXPECT_EQ(entries, (Log{{"button", WM_SETFOCUS},
                            {"button", WM_KILLFOCUS},
                            {"inner", WM_SETFOCUS},
                            {"inner", WM_KILLFOCUS}}));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].wParam, inner.value) << "the window that gets the focus";
    EXPECT_EQ(entries[2].wParam, button.value) << "the window that had it";
    EXPECT_FALSE(GetFocus());
}

TEST_F(InputTest, KeysGoToTheFocusAndTranslateMakesTheCharacterBeforeTheKeyUp) {
    SetFocus(inner);
    bool shiftSeen = false;
    // The state has to be sampled inside the handler, because Shift is up again when the loop
    // ends. The reaction also runs for the key down of Shift itself; the value that stays is the
    // one from the later Q.
    React("inner", WM_KEYDOWN, [&](HWND, WPARAM, LPARAM) {
        shiftSeen = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        return 0;
    });
    session.Press('Q', 'Q', true);
    RunLoop();
    const auto entries = TakeEntries({WM_KEYDOWN, WM_CHAR, WM_KEYUP});
    EXPECT_EQ(entries, (Log{{"inner", WM_KEYDOWN},
                            {"inner", WM_KEYDOWN},
                            {"inner", WM_CHAR},
                            {"inner", WM_KEYUP},
                            {"inner", WM_KEYUP}}));
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].wParam, VK_SHIFT);
    EXPECT_EQ(entries[1].wParam, 'Q');
    EXPECT_EQ(entries[2].wParam, 'Q');
    EXPECT_TRUE(shiftSeen);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0) << "Shift was let go";

    session.Press(VK_LEFT);
    RunLoop();
    EXPECT_EQ(Take({WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (Log{{"inner", WM_KEYDOWN}, {"inner", WM_KEYUP}}))
        << "a key that types nothing makes no WM_CHAR";
}

TEST_F(InputTest, OnlyTheSystemModalWindowAndWhatItOwnsTakeInput) {
    const HWND other = Popup("other", {500, 500, 600, 600});
    // The last argument makes main the owner of "box", so "box" may take input while main is
    // system-modal, although it is a top-level window of its own.
    const HWND box = Popup("box", {150, 80, 250, 130}, WS_POPUP | WS_VISIBLE, main);
    Pump();
    Take({});
    EXPECT_FALSE(SetSysModalWindow(button));  // stands for its top-level window

    session.ClickAt(other, 10, 10);
    session.ClickAt(box, 10, 10);
    session.ClickAt(main, 60, 60);
    // Runs between the clicks and the key press. If "other" could take the focus here, the 'A'
    // would show up as its WM_KEYDOWN in the log.
    session.Then([&] { SetFocus(other); });
    session.Press('A', 'a');
    session.RequestClose(other);
    RunLoop();
    EXPECT_EQ(Take({WM_LBUTTONDOWN, WM_KEYDOWN, WM_CLOSE}),
              (Log{{"box", WM_LBUTTONDOWN}, {"main", WM_LBUTTONDOWN}}));
    EXPECT_TRUE(IsWindow(other));

    // Takes the system-modal window away without a further SetSysModalWindow call; "other" must
    // then get clicks again.
    DestroyWindow(main);
    session.ClickAt(other, 10, 10);
    RunLoop();
    EXPECT_EQ(Take({WM_LBUTTONDOWN}), (Log{{"other", WM_LBUTTONDOWN}}))
        << "the system-modal state ends with its window";
}

TEST_F(InputTest, SecondPressIsADoubleClickOnlyForClassesThatAskForIt) {
    const HWND plain = main;
    const HWND wants = Popup("wants", {400, 50, 500, 150}, WS_POPUP | WS_VISIBLE, HWND{},
                             RECORDER_DOUBLE_CLICK_CLASS);
    Pump();
    Take({});
    // Both windows get the same four events, the second press with clickCount 2. The window class
    // alone decides whether that press arrives as WM_LBUTTONDOWN or WM_LBUTTONDBLCLK.
    for (HWND target : {plain, wants}) {
        Deliver({Mouse(InputKind::MouseDown, target, 80, 80),
                 Mouse(InputKind::MouseUp, target, 80, 80),
                 Mouse(InputKind::MouseDown, target, 80, 80, 2),
                 Mouse(InputKind::MouseUp, target, 80, 80)});
    }
    EXPECT_EQ(Take({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), (Log{{"main", WM_LBUTTONDOWN},
                                                             {"main", WM_LBUTTONDOWN},
                                                             {"wants", WM_LBUTTONDOWN},
                                                             {"wants", WM_LBUTTONDBLCLK}}));
}

TEST_F(InputTest, TheDesktopsCloseRequestBecomesWmCloseAndDestroys) {
    session.RequestClose(main);
    RunLoop();
    // No reaction handles WM_CLOSE here, so the window is destroyed, and WM_DESTROY reaches the
    // parent before its children.
    EXPECT_EQ(Take({WM_CLOSE, WM_DESTROY}), (Log{{"main", WM_CLOSE},
                                                 {"main", WM_DESTROY},
                                                 {"button", WM_DESTROY},
                                                 {"inner", WM_DESTROY}}));
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(InputTest, MouseMovesWaitingForTheSameWindowAreMerged) {
    Deliver({Mouse(InputKind::MouseMove, main, 60, 60), Mouse(InputKind::MouseMove, main, 61, 60),
             Mouse(InputKind::MouseMove, main, 62, 60), Mouse(InputKind::MouseMove, main, 70, 65)});
    const auto entries = TakeEntries({WM_MOUSEMOVE});
    ASSERT_FALSE(entries.empty());
    // How many moves survive is left open. What counts is that some were merged and that the last
    // position, (70, 65), was not lost.
    EXPECT_LT(entries.size(), 4u);
    EXPECT_EQ(X(entries.back().lParam), 70);
    EXPECT_EQ(Y(entries.back().lParam), 65);
}

}  // namespace
}  // namespace windowtest
