// The services that look windows up and change them: texts, rectangles, showing, z-order, the
// search for windows (ours and another instance's), metrics and colours.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "classic/user.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/window/foreign_windows.h"
#include "platform/window/pointer_parameters.h"
#include "platform/window/window_system.h"
#include "recording_window.h"

namespace windowtest {
namespace {

using ServicesTest = WindowTest;

// The count given to GetWindowText covers the terminating zero, so a count of n yields at most n -
// 1 characters. "Grelvian" has 8: a count of 8 returns 7 and "Grelvia", a count of 9 is the first
// to return the whole text, and 20 still returns 8.
TEST_F(ServicesTest, GetWindowTextCountsTheTerminatingZero) {
    const HWND main = Popup("main", {0, 0, 10, 10});
    ASSERT_TRUE(SetWindowText(main, "Grelvian"));
    EXPECT_EQ(GetWindowTextLength(main), 8);
    struct Case {
        int count;
        int copied;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, ""}, {4, 3, "Gre"}, {8, 7, "Grelvia"}, {9, 8, "Grelvian"}, {20, 8, "Grelvian"}};
    for (const Case& test : cases) {
        char buffer[32];
        // The fill makes a stray write visible. With a count of 4 the text takes buffer[0] to
        // buffer[2], the zero buffer[3], and buffer[4] must still be 'x'.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(GetWindowText(main, buffer, test.count), test.copied) << "count " << test.count;
        EXPECT_STREQ(buffer, test.text) << "count " << test.count;
        EXPECT_EQ(buffer[test.copied + 1], 'x') << "wrote past the terminating zero";
    }
    // With a count of 0 there is no room even for the zero, so the call must return 0 and leave
    // the single byte alone.
    char untouched = 'x';
    EXPECT_EQ(GetWindowText(main, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
}

// The handlers answer the length and the text themselves, while WM_SETTEXT is left to the default
// handling. The getters must therefore report "own" although "stored" was set.
TEST_F(ServicesTest, TextServicesGoThroughTheWindowProcedure) {
    const HWND main = Popup("main", {0, 0, 10, 10});
    React("main", WM_GETTEXTLENGTH, [](HWND, WPARAM, LPARAM) { return 3; });
    React("main", WM_GETTEXT, [](HWND, WPARAM count, LPARAM lParam) {
        char* buffer = static_cast<char*>(platform::PointerFromParameter(lParam));
        // The count that arrives is the caller's 16, so strncpy copies three characters and fills
        // the other 13 bytes with zeros, which also terminates the text.
        std::strncpy(buffer, "own", count);
        return 3;
    });
    // Drops what creating the window logged, so that the comparison below sees just the messages
    // of the text calls.
    Take({});
    SetWindowText(main, "stored");
    char buffer[16]{};
    EXPECT_EQ(GetWindowTextLength(main), 3);
    EXPECT_EQ(GetWindowText(main, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "own");
    EXPECT_EQ(Take({WM_SETTEXT, WM_GETTEXT}), (Log{{"main", WM_SETTEXT}, {"main", WM_GETTEXT}}));
    // The stored text went to the display's title through the default handling.
    EXPECT_EQ(session.Display().FindScreenWindow(platform::DisplayWindowOf(main))->title, "stored");
}

// The child's rectangle is given in the parent's client coordinates. The parent has no border and
// starts at 100,50, so 10,20 becomes 110,70 on the screen. The child measures 30 by 40, and one
// pixel of border on each side leaves a client area of 28 by 38.
TEST_F(ServicesTest, RectanglesOfABorderedChild) {
    const HWND main = Popup("main", {100, 50, 300, 150});
    const HWND child =
        Child("child", main, 1000, {10, 20, 40, 60}, WS_CHILD | WS_VISIBLE | WS_BORDER);
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(child, &rect));
    EXPECT_EQ((platform::Rect{rect.left, rect.top, rect.right, rect.bottom}),
              (platform::Rect{110, 70, 140, 110}));
    ASSERT_TRUE(GetClientRect(child, &rect));
    EXPECT_EQ((platform::Rect{rect.left, rect.top, rect.right, rect.bottom}),
              (platform::Rect{0, 0, 28, 38}));
    ASSERT_TRUE(GetClientRect(main, &rect));
    EXPECT_EQ((platform::Rect{rect.left, rect.top, rect.right, rect.bottom}),
              (platform::Rect{0, 0, 200, 100}));
    EXPECT_EQ(GetDlgItem(main, 1000), child);
    EXPECT_FALSE(GetDlgItem(main, 1001));
    EXPECT_EQ(GetDlgCtrlID(child), 1000);
    EXPECT_EQ(GetParent(child), main);
    EXPECT_EQ(
        static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)) & (WS_CHILD | WS_BORDER | WS_VISIBLE),
        WS_CHILD | WS_BORDER | WS_VISIBLE);
}

TEST_F(ServicesTest, ShowWindowReportsThePreviousStateAndTellsTheDisplay) {
    const HWND main = Popup("main", {0, 0, 200, 100}, WS_POPUP);
    const HWND child = Child("child", main, 1, {10, 10, 50, 50});
    // Looks the window up again at each call, so every check reads the state the display holds at
    // that moment.
    const auto screen = [&] {
        return session.Display().FindScreenWindow(platform::DisplayWindowOf(main))->show;
    };
    EXPECT_EQ(screen(), platform::WindowShow::Hidden);
    EXPECT_FALSE(IsWindowVisible(child)) << "a visible child of a hidden window is not visible";

    struct Case {
        int command;
        BOOL wasVisible;
        platform::WindowShow shown;
    };
    // The order of the rows matters: wasVisible describes the state the row before left behind. A
    // minimized window still counts as visible, which is why SW_RESTORE after SW_SHOWMINIMIZED
    // returns TRUE.
    const Case cases[] = {
        {SW_SHOWMINIMIZED, FALSE, platform::WindowShow::Minimized},
        {SW_RESTORE, TRUE, platform::WindowShow::Normal},
        {SW_HIDE, TRUE, platform::WindowShow::Hidden},
        {SW_SHOW, FALSE, platform::WindowShow::Normal},
        {SW_MINIMIZE, TRUE, platform::WindowShow::Minimized},
        {SW_SHOWNORMAL, TRUE, platform::WindowShow::Normal},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ShowWindow(main, test.command), test.wasVisible) << "command " << test.command;
        EXPECT_EQ(screen(), test.shown) << "command " << test.command;
    }
    // The last row left the parent shown, so the child is visible again without a ShowWindow of
    // its own.
    EXPECT_TRUE(IsWindowVisible(child));
}

TEST_F(ServicesTest, HidingAChildRepaintsWhatItCovered) {
    const HWND main = Popup("main", {0, 0, 200, 100});
    const HWND child = Child("child", main, 1, {10, 10, 50, 50});
    // The first paints must be handled and taken from the log before the child is hidden;
    // otherwise they would mix with the repaint under test.
    Pump();
    Take({});
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    Pump();
    // WM_PAINT comes first because the erase message is sent from within its handling, when
    // BeginPaint finds a background to erase.
    EXPECT_EQ(Take({WM_PAINT, WM_ERASEBKGND}), (Log{{"main", WM_PAINT}, {"main", WM_ERASEBKGND}}));
}

TEST_F(ServicesTest, BringWindowToTopReordersOursAndRaisesAnotherInstancesThroughTheHook) {
    const HWND first = Popup("first", {0, 0, 10, 10});
    const HWND second = Popup("second", {0, 0, 10, 10});
    // A new top-level window goes in front of the older ones, so the list runs from front to back
    // and begins with the second.
    EXPECT_EQ(platform::TopLevelWindows(), (std::vector<HWND>{second, first}));
    EXPECT_TRUE(BringWindowToTop(first));
    EXPECT_EQ(platform::TopLevelWindows(), (std::vector<HWND>{first, second}));
    EXPECT_EQ(session.Display().WindowOrder().front(), platform::DisplayWindowOf(first));

    // A handle from the range kept for other instances' windows has no window here. Raising it
    // succeeds only through the hook, so the answer is FALSE until one is set.
    const HWND foreign{platform::FOREIGN_WINDOW_FIRST};
    HWND raised;
    EXPECT_FALSE(BringWindowToTop(foreign)) << "no raiser set";
    platform::SetForeignWindowRaiser([&](HWND hwnd) {
        raised = hwnd;
        return true;
    });
    EXPECT_TRUE(BringWindowToTop(foreign));
    EXPECT_EQ(raised, foreign);
    // The raiser holds a reference to a local variable and would outlive it, so it is removed
    // before the test returns.
    platform::SetForeignWindowRaiser({});
}

TEST_F(ServicesTest, FindWindowLooksAtOurWindowsFirstThenAsksTheFinder) {
    const HWND main = Popup("Grelvian", {0, 0, 10, 10});
    // A null title matches whatever title the window has. A given title is compared without regard
    // to case, and both class and title must fit.
    EXPECT_EQ(FindWindow(RECORDER_CLASS, nullptr), main);
    EXPECT_EQ(FindWindow(RECORDER_CLASS, "grelvian"), main);
    EXPECT_FALSE(FindWindow(RECORDER_CLASS, "Other"));
    EXPECT_FALSE(FindWindow("GrelvianMain", nullptr));

    std::string asked;
    platform::SetForeignWindowFinder([&](std::string_view className) {
        asked = className;
        return HWND{platform::FOREIGN_WINDOW_FIRST};
    });
    EXPECT_EQ(FindWindow("GrelvianMain", nullptr), HWND{platform::FOREIGN_WINDOW_FIRST});
    EXPECT_EQ(asked, "GrelvianMain");
    // The finder would answer this call too, so getting main back proves that our own windows are
    // searched first.
    EXPECT_EQ(FindWindow(RECORDER_CLASS, nullptr), main);
    platform::SetForeignWindowFinder({});
}

TEST_F(ServicesTest, MetricsComeFromTheDisplay) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    // The metrics are read from the display at each call, so a new size shows at once without
    // restarting the session.
    session.Display().SetScreenSize(640, 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
}

TEST(SystemColours, ClassicDefaultScheme) {
    struct Case {
        int index;
        COLORREF colour;
    };
    // RGB puts red in the lowest byte, so RGB(0, 0, 128) is 0x800000. A scheme with red and blue
    // swapped would fail on the two dark blue entries.
    const Case cases[] = {
        {COLOR_WINDOW, RGB(255, 255, 255)},       {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_BTNFACE, RGB(192, 192, 192)},      {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},    {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
        {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
    };
    for (const Case& test : cases)
        EXPECT_EQ(GetSysColor(test.index), test.colour) << "index " << test.index;
}

TEST(StandardCursors, ArrowAndBeamAreDistinctHandles) {
    const HCURSOR arrow = LoadCursor(HINSTANCE{}, IDC_ARROW);
    const HCURSOR beam = LoadCursor(HINSTANCE{}, IDC_IBEAM);
    EXPECT_TRUE(arrow);
    EXPECT_TRUE(beam);
    EXPECT_NE(arrow, beam);
    // An identifier that names no standard cursor gives a null handle, not the arrow as a
    // substitute.
    EXPECT_FALSE(LoadCursor(HINSTANCE{}, 12345));
}

}  // namespace
}  // namespace windowtest
