// Painting: when WM_PAINT is made and in which order, erasing, UpdateWindow, the contexts of
// GetDC and BeginPaint, the frame of bordered children, and what reaches the display.
#include <gtest/gtest.h>

#include "classic/gdi.h"
#include "classic/user.h"
#include "platform/gdi/context.h"
#include "recording_window.h"

namespace windowtest {
namespace {

// Checks painting from two sides: the order of WM_PAINT and WM_ERASEBKGND in the log, and the
// pixels found in the main window afterwards. A test invalidates an area, lets Pump or
// UpdateWindow paint it, and then reads the log or calls PixelAt in main's client pixels, also for
// drawing done in a child. Tests that need the first painting still pending, or other window
// styles, create their windows themselves instead of calling MakeWindows.
class PaintingTest : public WindowTest {
protected:
    // A 200 x 100 window with a child at (20, 30) of 40 x 20; everything painted once.
    void MakeWindows(DWORD childStyle = WS_CHILD | WS_VISIBLE) {
        main = Popup("main", {100, 50, 300, 150});
        child = Child("child", main, 1, {20, 30, 60, 50}, childStyle);
        Pump();
        Take({});
    }

    HWND main;
    HWND child;
};

TEST_F(PaintingTest, PaintIsMadeOnlyWhenTheQueueIsEmptyParentsFirst) {
    // Made here and not through MakeWindows, which would already have done the first painting.
    main = Popup("main", {0, 0, 200, 100});
    child = Child("child", main, 1, {20, 30, 60, 50});
    // Posted to the child first, so the order of painting below, parent first, cannot come from
    // the order of posting.
    PostMessage(child, WM_USER, 0, 0);
    PostMessage(main, WM_USER, 0, 0);
    Pump();
    EXPECT_EQ(
        Take({WM_USER, WM_PAINT}),
        (Log{{"child", WM_USER}, {"main", WM_USER}, {"main", WM_PAINT}, {"child", WM_PAINT}}));
    Pump();
    EXPECT_EQ(Take({WM_PAINT}), Log{}) << "painting validates";
}

TEST_F(PaintingTest, EraseOnlyWhenAsked) {
    MakeWindows();
    struct Case {
        BOOL erase;
        Log expected;
    };
    // WM_ERASEBKGND is logged after WM_PAINT because it is sent while WM_PAINT is being handled,
    // when painting begins.
    const Case cases[] = {
        {FALSE, {{"child", WM_PAINT}}},
        {TRUE, {{"child", WM_PAINT}, {"child", WM_ERASEBKGND}}},
    };
    for (const Case& test : cases) {
        InvalidateRect(child, nullptr, test.erase);
        Pump();
        EXPECT_EQ(Take({WM_PAINT, WM_ERASEBKGND}), test.expected) << "erase " << test.erase;
    }
}

TEST_F(PaintingTest, InvalidatingAParentAreaInvalidatesOnlyTheChildrenUnderIt) {
    MakeWindows();
    Child("other", main, 2, {100, 0, 150, 40});
    Pump();
    Take({});
    // Lies within the child's {20, 30, 60, 50} and left of "other", which starts at x 100, so
    // "other" must stay unpainted.
    const RECT overChild{25, 35, 30, 40};
    InvalidateRect(main, &overChild, FALSE);
    Pump();
    EXPECT_EQ(Take({WM_PAINT}), (Log{{"main", WM_PAINT}, {"child", WM_PAINT}}));
}

TEST_F(PaintingTest, UpdateWindowPaintsBeforeItReturns) {
    MakeWindows();
    InvalidateRect(main, nullptr, TRUE);
    // One call paints main and then its child, without the loop running in between.
    UpdateWindow(main);
    EXPECT_EQ(Take({WM_PAINT, WM_ERASEBKGND}), (Log{{"main", WM_PAINT},
                                                    {"main", WM_ERASEBKGND},
                                                    {"child", WM_PAINT},
                                                    {"child", WM_ERASEBKGND}}));
    Pump();
    EXPECT_EQ(Take({WM_PAINT}), Log{});
    UpdateWindow(main);
    EXPECT_EQ(Take({WM_PAINT}), Log{}) << "nothing invalid, nothing painted";
}

TEST_F(PaintingTest, HiddenWindowsWaitUntilShown) {
    main = Popup("main", {0, 0, 200, 100}, WS_POPUP);
    Pump();
    EXPECT_EQ(Take({WM_PAINT}), Log{});
    // The result tells whether the window was visible before the call: FALSE the first time, TRUE
    // the second.
    EXPECT_FALSE(ShowWindow(main, SW_SHOWNORMAL));
    EXPECT_TRUE(ShowWindow(main, SW_SHOWNORMAL));
    Pump();
    EXPECT_EQ(Take({WM_PAINT}), (Log{{"main", WM_PAINT}}));
}

TEST_F(PaintingTest, ValidateRectLeavesNothingToPaint) {
    MakeWindows();
    InvalidateRect(main, nullptr, TRUE);
    ValidateRect(main, nullptr);
    // Invalidating main also invalidates the child over that area, so the child is validated by
    // its own call.
    ValidateRect(child, nullptr);
    Pump();
    EXPECT_EQ(Take({WM_PAINT}), Log{});
}

TEST_F(PaintingTest, BeginPaintClipsToTheInvalidArea) {
    MakeWindows();
    RECT painted{};
    React("main", WM_PAINT, [&](HWND hwnd, WPARAM, LPARAM) {
        PAINTSTRUCT paint{};
        const HDC hdc = BeginPaint(hwnd, &paint);
        // Copied out because the PAINTSTRUCT lives only as long as the handler.
        painted = paint.rcPaint;
        const RECT everything{0, 0, 200, 100};
        // Asks for the whole client area on purpose: only the invalid {150, 10, 160, 20} may turn
        // black. Its last pixel is (159, 19), and x 160 stays white.
        FillRect(hdc, &everything, GetStockObject(BLACK_BRUSH));
        EndPaint(hwnd, &paint);
        return 0;
    });
    const RECT area{150, 10, 160, 20};
    InvalidateRect(main, &area, FALSE);
    Pump();
    EXPECT_EQ(painted.left, 150);
    EXPECT_EQ(painted.bottom, 20);
    EXPECT_EQ(PixelAt(main, 150, 10), BLACK);
    EXPECT_EQ(PixelAt(main, 159, 19), BLACK);
    EXPECT_EQ(PixelAt(main, 160, 19), WHITE);
    EXPECT_EQ(PixelAt(main, 149, 10), WHITE);
}

TEST_F(PaintingTest, GetDCHasItsOriginAtTheClientCornerAndIsClippedToTheClientArea) {
    MakeWindows();
    // Reaches past the child on all four sides. Clipped to its 40 x 20 client area, the fill
    // covers x 20 to 59 and y 30 to 49 in main.
    FillThroughDC(child, {-10, -10, 100, 100}, RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(main, 20, 30), RED);
    EXPECT_EQ(PixelAt(main, 59, 49), RED);
    EXPECT_EQ(PixelAt(main, 19, 30), WHITE);
    EXPECT_EQ(PixelAt(main, 60, 49), WHITE);
    EXPECT_EQ(PixelAt(main, 20, 50), WHITE);

    FillThroughDC(child, {0, 0, 1, 1}, RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(main, 20, 30), BLACK);
}

TEST_F(PaintingTest, AChildIsClippedByItsParentsAndAParentDrawsOverItsChildren) {
    MakeWindows();
    const HWND inner = Child("inner", child, 1, {30, 10, 80, 40});  // reaches out of its parent
    Pump();
    // In main's pixels "inner" would span x 50 to 99 and y 40 to 69. The child ends at x 60 and y
    // 50, so only x 50 to 59 and y 40 to 49 turn red.
    FillThroughDC(inner, {0, 0, 50, 30}, RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(main, 50, 40), RED);
    EXPECT_EQ(PixelAt(main, 59, 49), RED);
    EXPECT_EQ(PixelAt(main, 60, 45), WHITE);
    EXPECT_EQ(PixelAt(main, 55, 50), WHITE);

    // A context of the parent does not leave out the area of its children, so this fill covers
    // them too.
    FillThroughDC(main, {0, 0, 200, 100}, RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(main, 55, 45), BLACK);
}

TEST_F(PaintingTest, ABorderedChildHasAFrameInsideItsRectangle) {
    main = Popup("main", {0, 0, 200, 100});
    child = Child("child", main, 1, {20, 30, 60, 50}, WS_CHILD | WS_VISIBLE | WS_BORDER,
                  RECORDER_DOUBLE_CLICK_CLASS);
    // The red stays around the child through the repaint, because main's class has no brush to
    // erase with. That makes the outer edge of the frame visible to the checks.
    FillThroughDC(main, {0, 0, 200, 100}, RGB(255, 0, 0));
    InvalidateRect(main, nullptr, TRUE);
    Pump();
    RECT client{};
    GetClientRect(child, &client);
    // The frame takes one pixel on each side: 40 - 2 = 38 and 20 - 2 = 18.
    EXPECT_EQ(client.right, 38);
    EXPECT_EQ(client.bottom, 18);
    // Frame, then the client area the white class brush erased.
    EXPECT_EQ(PixelAt(main, 20, 30), BLACK);
    EXPECT_EQ(PixelAt(main, 59, 49), BLACK);
    EXPECT_EQ(PixelAt(main, 40, 49), BLACK);
    EXPECT_EQ(PixelAt(main, 21, 31), WHITE);
    EXPECT_EQ(PixelAt(main, 58, 48), WHITE);
    EXPECT_EQ(PixelAt(main, 19, 30), RED);

    FillThroughDC(child, {0, 0, 1, 1}, RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(main, 21, 31), RED) << "the client area starts inside the frame";
}

TEST_F(PaintingTest, DefaultEraseUsesTheClassBrushOrNothing) {
    main = Popup("main", {0, 0, 200, 100});
    const HWND brushed = Child("brushed", main, 1, {0, 0, 50, 50}, WS_CHILD | WS_VISIBLE,
                               RECORDER_DOUBLE_CLICK_CLASS);
    child = Child("plain", main, 2, {100, 0, 150, 50});
    Pump();
    // Paints over both children as well, so a pixel that is white later was erased after this
    // point.
    FillThroughDC(main, {0, 0, 200, 100}, RGB(255, 0, 0));
    InvalidateRect(brushed, nullptr, TRUE);
    InvalidateRect(child, nullptr, TRUE);
    Pump();
    EXPECT_EQ(PixelAt(main, 10, 10), WHITE);
    EXPECT_EQ(PixelAt(main, 110, 10), RED) << "a class without a brush is never erased";
}

TEST_F(PaintingTest, StaticWhiteRectPaintsItselfWhite) {
    main = Popup("main", {0, 0, 200, 100});
    const HWND chart = CreateWindow("static", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT, 20, 30, 40,
                                    20, main, HMENU{1002}, HINSTANCE{}, nullptr);
    ASSERT_TRUE(chart);
    Pump();
    for (BOOL erase : {TRUE, FALSE}) {
        // Blackened again in each round, so the white found below comes from this round's
        // painting. The control fills itself whether or not an erase was asked for.
        FillThroughDC(main, {0, 0, 200, 100}, RGB(0, 0, 0));
        InvalidateRect(chart, nullptr, erase);
        UpdateWindow(chart);
        EXPECT_EQ(PixelAt(main, 20, 30), WHITE) << "erase " << erase;
        EXPECT_EQ(PixelAt(main, 59, 49), WHITE);
        EXPECT_EQ(PixelAt(main, 19, 30), BLACK);
        EXPECT_EQ(PixelAt(main, 60, 49), BLACK);
    }
}

TEST_F(PaintingTest, DrawingReachesTheDisplayWhenContextsAreReleased) {
    MakeWindows();
    const int before = session.PresentCount();
    const HDC idle = GetDC(child);
    ReleaseDC(child, idle);
    EXPECT_EQ(session.PresentCount(), before) << "nothing drawn, nothing presented";

    FillThroughDC(child, {0, 0, 5, 5}, RGB(255, 0, 0));
    ASSERT_EQ(session.PresentCount(), before + 1);
    // The drawing was in the child's pixels, but the changed area is given in those of the
    // top-level window: {0, 0, 5, 5} moved by (20, 30).
    EXPECT_EQ(session.Display().Presents().back().changed, (platform::Rect{20, 30, 25, 35}));
    EXPECT_EQ(session.Presented(main).At(20, 30), RED);

    React("main", WM_PAINT, [&](HWND hwnd, WPARAM, LPARAM) {
        PAINTSTRUCT paint{};
        const HDC hdc = BeginPaint(hwnd, &paint);
        const RECT spot{100, 10, 102, 12};
        FillRect(hdc, &spot, GetStockObject(BLACK_BRUSH));
        // Checked between drawing and EndPaint: the fill is not on the display yet, and it appears
        // there once EndPaint has run.
        EXPECT_EQ(session.Presented(main).At(100, 10), WHITE) << "presented before painting ended";
        EndPaint(hwnd, &paint);
        return 0;
    });
    InvalidateRect(main, nullptr, FALSE);
    UpdateWindow(main);
    EXPECT_EQ(session.Presented(main).At(100, 10), BLACK);
}

TEST_F(PaintingTest, AContextOutlivingItsWindowStaysCountedUntilReleased) {
    MakeWindows();
    const HDC kept = GetDC(child);
    // Counted after GetDC, so it includes the context kept; destroying the window must not lower
    // it.
    const int open = platform::LiveContextCount();
    DestroyWindow(main);
    EXPECT_EQ(platform::LiveContextCount(), open);
    const RECT spot{0, 0, 5, 5};
    FillRect(kept, &spot,
             GetStockObject(BLACK_BRUSH));  // draws into the kept surface, not freed memory
    EXPECT_EQ(ReleaseDC(child, kept), 1);
    EXPECT_EQ(platform::LiveContextCount(), open - 1);
    // The context was already released above, so a second release reports 0.
    EXPECT_EQ(ReleaseDC(child, kept), 0);
}

// How the program refreshes its chart inside the main window's painting: the chart control is
// invalidated and updated (it paints itself white), then drawn on through GetDC. Painting the
// main window's children afterwards must not wipe that drawing.
TEST_F(PaintingTest, AChildUpdatedInsideItsParentsPaintKeepsWhatWasDrawnOnIt) {
    main = Popup("main", {0, 0, 200, 100});
    const HWND chart = CreateWindow("static", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT, 20, 30, 40,
                                    20, main, HMENU{1002}, HINSTANCE{}, nullptr);
    React("main", WM_PAINT, [chart](HWND hwnd, WPARAM, LPARAM) {
        PAINTSTRUCT paint{};
        const HDC hdc = BeginPaint(hwnd, &paint);
        const RECT everything{0, 0, 200, 100};
        FillRect(hdc, &everything, GetStockObject(BLACK_BRUSH));
        InvalidateRect(chart, nullptr, TRUE);
        // Painting the chart here also validates it, so the painting of main's children that
        // follows finds nothing to do on it and the red spot stays.
        UpdateWindow(chart);
        FillThroughDC(chart, {5, 5, 6, 6}, RGB(255, 0, 0));
        EndPaint(hwnd, &paint);
        return 0;
    });
    UpdateWindow(main);
    // Gives any painting still pending its chance to run before the pixels are checked.
    Pump();
    // The spot at (5, 5) in the chart is (25, 35) in main, as the chart's corner is at (20, 30).
    EXPECT_EQ(PixelAt(main, 25, 35), RED);
    EXPECT_EQ(PixelAt(main, 20, 30), WHITE);
    EXPECT_EQ(PixelAt(main, 19, 30), BLACK);
}

TEST_F(PaintingTest, StaticTextIsDrawnOnTheWindowColour) {
    main = Popup("main", {0, 0, 200, 100});
    // Red tells an untouched pixel from both counts below: it is not white, and its red part of
    // 255 is not dark.
    FillThroughDC(main, {0, 0, 200, 100}, RGB(255, 0, 0));
    const HWND label = CreateWindow("static", "Hello", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 100,
                                    30, main, HMENU{5}, HINSTANCE{}, nullptr);
    ASSERT_TRUE(label);
    UpdateWindow(main);
    int dark = 0;
    int white = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 100; ++x) {
            const platform::Pixel pixel = PixelAt(main, x, y);
            if (pixel == WHITE)
                ++white;
            else if (platform::PixelRed(pixel) < 128)
                ++dark;
        }
    }
    EXPECT_GT(dark, 10) << "no text";
    // The label has 100 * 30 = 3000 pixels, so more than 1500 have to be background.
    EXPECT_GT(white, 100 * 30 / 2) << "no background";
    EXPECT_EQ(PixelAt(main, 100, 0), RED);
}

}  // namespace
}  // namespace windowtest
