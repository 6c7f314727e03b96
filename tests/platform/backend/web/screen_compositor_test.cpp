// The browser backend's screen: windows stacked over the desktop, only the changed part composed
// again, and the mouse held by the window a press went to.
#include <gtest/gtest.h>

#include "platform/backend/web/screen_compositor.h"

namespace platform {
namespace {

// Places two overlapping windows on a 64 by 48 screen and checks the composed pixels, the
// rectangle Compose returns and the window a mouse event is routed to. Window places are in screen
// pixels, while pictures, their changed areas and routed mouse positions count from the window's
// own corner. Changes are made first, then composed, and only then read back from the screen.
constexpr Pixel RED = MakePixel(0xFF, 0, 0);
constexpr Pixel BLUE = MakePixel(0, 0, 0xFF);

// Two windows that overlap in the square (20, 20)-(30, 30): 1 behind, red; 2 in front, blue.
class TwoWindows : public testing::Test {
protected:
    // The closing Compose uses up the changes made by the setup, so a test's first Compose reports
    // only what that test did.
    TwoWindows() {
        screen.Add(1, {10, 10, 30, 30});
        screen.Add(2, {20, 20, 40, 40});
        screen.Present(1, Surface(20, 20, RED), {0, 0, 20, 20});
        screen.Present(2, Surface(20, 20, BLUE), {0, 0, 20, 20});
        screen.SetVisible(1, true);
        screen.SetVisible(2, true);
        screen.Compose();
    }
    Pixel At(int x, int y) const { return screen.Screen().At(x, y); }

    ScreenCompositor screen{64, 48};
};

TEST_F(TwoWindows, TheFrontWindowCoversTheOneBehindUntilRaisedHiddenOrRemoved) {
    EXPECT_EQ(At(5, 5), DESKTOP_COLOUR);
    EXPECT_EQ(At(15, 15), RED);
    EXPECT_EQ(At(25, 25), BLUE);
    EXPECT_EQ(screen.Front(), 2u);

    screen.Raise(1);
    // The raised window's whole place is reported, not just the overlap where the pixels differ.
    EXPECT_EQ(screen.Compose(), (Rect{10, 10, 30, 30}));
    EXPECT_EQ(At(25, 25), RED);
    EXPECT_EQ(At(35, 35), BLUE);
    EXPECT_EQ(screen.Front(), 1u);

    screen.SetVisible(1, false);
    screen.Compose();
    EXPECT_EQ(At(15, 15), DESKTOP_COLOUR);
    EXPECT_EQ(At(25, 25), BLUE);
    EXPECT_EQ(screen.Front(), 2u) << "a hidden window takes no keys";

    screen.Remove(2);
    screen.Compose();
    EXPECT_EQ(At(25, 25), DESKTOP_COLOUR);
    EXPECT_EQ(screen.Front(), std::nullopt);
}

TEST_F(TwoWindows, OnlyWhatChangedIsComposedAgain) {
    EXPECT_TRUE(screen.Compose().IsEmpty()) << "nothing changed since the last time";

    Surface picture(20, 20, RED);
    picture.FillRect({2, 3, 5, 4}, BLUE, picture.Bounds());
    screen.Present(1, picture, {2, 3, 5, 4});
    // The changed area (2, 3)-(5, 4) moved by the window's corner (10, 10) gives (12, 13)-(15,
    // 14).
    EXPECT_EQ(screen.Compose(), (Rect{12, 13, 15, 14}));
    EXPECT_EQ(At(12, 13), BLUE);
    EXPECT_EQ(At(11, 13), RED);

    screen.Present(1, Surface(20, 20, BLUE), {15, 15, 20, 20});
    EXPECT_EQ(screen.Compose(), (Rect{25, 25, 30, 30}));
    EXPECT_EQ(At(26, 26), BLUE) << "the part under the front window stays covered";
}

TEST_F(TwoWindows, APictureOfAnotherSizeReplacesTheOldOneWhole) {
    screen.Present(2, Surface(5, 5, RED), {0, 0, 1, 1});
    // The area passed in covers one pixel, but a change of size makes the window's full 20 by 20
    // place due again.
    EXPECT_EQ(screen.Compose(), (Rect{20, 20, 40, 40}));
    EXPECT_EQ(At(24, 24), RED);
    EXPECT_EQ(At(30, 30), DESKTOP_COLOUR) << "the window's place beyond its picture is bare";
}

TEST_F(TwoWindows, APressHoldsThePointerForItsWindowUntilTheLastButtonIsUp) {
    EXPECT_EQ(screen.RouteMove(5, 5), std::nullopt) << "the bare desktop belongs to no window";
    EXPECT_EQ(screen.RoutePress(5, 5), std::nullopt);

    const auto pressed = screen.RoutePress(15, 12);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->window, 1u);
    EXPECT_EQ(pressed->x, 5);
    EXPECT_EQ(pressed->y, 2);

    // Dragged over the front window and past the screen's edge: still the pressed window's.
    const auto dragged = screen.RouteMove(35, 35);
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->window, 1u);
    EXPECT_EQ(dragged->x, 25);
    // A held position is not clamped: -4 less the window's left edge at 10 is -14.
    EXPECT_EQ(screen.RouteMove(-4, 0)->x, -14);

    // Pressed over window 2, yet window 1 keeps the pointer. Two presses need two releases before
    // a move goes to the window under it.
    ASSERT_TRUE(screen.RoutePress(35, 35));  // a second button
    EXPECT_EQ(screen.RouteRelease(35, 35)->window, 1u);
    EXPECT_EQ(screen.RouteMove(35, 35)->window, 1u) << "one button is still down";
    EXPECT_EQ(screen.RouteRelease(35, 35)->window, 1u);

    const auto free = screen.RouteMove(35, 35);
    ASSERT_TRUE(free);
    EXPECT_EQ(free->window, 2u);
    EXPECT_EQ(free->x, 15);
}

TEST_F(TwoWindows, AWindowGoingAwayLetsGoOfThePointer) {
    ASSERT_TRUE(screen.RoutePress(35, 35));
    screen.Remove(2);
    EXPECT_EQ(screen.RouteMove(15, 15)->window, 1u);
    // The window that took the press is gone and (35, 35) is now bare desktop, so the late release
    // has no receiver.
    EXPECT_EQ(screen.RouteRelease(35, 35), std::nullopt);
}

}  // namespace
}  // namespace platform
