// The SDL backend on a real X screen: what Present puts on the screen (and only the changed
// area), repainting after the screen lost a window's pixels, real clicks and key presses
// arriving as input, the close request, waiting, waking, the clipboard, and the failure
// without a screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "classic/user.h"
#include "tests/platform/backend/sdl/screen_fixture.h"

namespace platform {
namespace {

constexpr Pixel RED = MakePixel(255, 0, 0);
constexpr Pixel GREEN = MakePixel(0, 255, 0);
constexpr Pixel BLUE = MakePixel(0, 0, 255);

bool IsMouseDown(const InputEvent& input) { return input.kind == InputKind::MouseDown; }

using SdlDisplayTest = ScreenTest;

TEST_F(SdlDisplayTest, WindowSitsWhereAskedWithItsTitle) {
    const int scale = display->ScaleFactor();
    EXPECT_GE(display->ScreenWidth(), 640);
    EXPECT_GE(display->ScreenHeight(), 480);
    const auto shown = ShowWindow("Grelvian place", {100, 80, 160, 120}, Surface(60, 40, RED));
    EXPECT_EQ(shown.place.width, 60 * scale);
    EXPECT_EQ(shown.place.height, 40 * scale);
    EXPECT_TRUE(x->IsShown(shown.xWindow));

    display->SetTitle(shown.id, "Range Error");
    EXPECT_TRUE(x->FindWindowByName("Range Error"));
    display->Show(shown.id, WindowShow::Hidden);
    EXPECT_FALSE(x->IsShown(shown.xWindow));
    display->RemoveWindow(shown.id);
    EXPECT_FALSE(x->FindWindowByName("Range Error"));
}

TEST_F(SdlDisplayTest, PresentCopiesOnlyTheChangedArea) {
    const int scale = display->ScaleFactor();
    Surface surface(60, 40, RED);
    const auto shown = ShowWindow("Grelvian present", {120, 100, 180, 140}, surface);
    const auto screenAt = [&](int column, int row) {
        display->FinishPresenting();
        return x->PixelAt(shown.place.x + column * scale, shown.place.y + row * scale);
    };
    EXPECT_EQ(screenAt(0, 0), RED);
    EXPECT_EQ(screenAt(59, 39), RED);

    surface.TakeChanged();
    surface.FillRect({10, 10, 20, 20}, BLUE, surface.Bounds());
    surface.FillRect({40, 30, 41, 31}, GREEN, surface.Bounds());
    // Only the blue square is handed over: the green pixel stays off the screen.
    display->Present(shown.id, surface, {10, 10, 20, 20});
    EXPECT_EQ(screenAt(10, 10), BLUE);
    EXPECT_EQ(screenAt(19, 19), BLUE);
    EXPECT_EQ(screenAt(20, 20), RED);
    EXPECT_EQ(screenAt(9, 10), RED);
    EXPECT_EQ(screenAt(40, 30), RED);

    display->Present(shown.id, surface, {40, 30, 41, 31});
    EXPECT_EQ(screenAt(40, 30), GREEN);
}

TEST_F(SdlDisplayTest, LostPixelsAreRepaintedFromTheLastPicture) {
    const int scale = display->ScaleFactor();
    const auto below = ShowWindow("Grelvian below", {200, 200, 260, 260}, Surface(60, 60, RED));
    const auto above = ShowWindow("Grelvian above", {230, 230, 290, 290}, Surface(60, 60, BLUE));
    const int overlapX = below.place.x + 45 * scale;
    const int overlapY = below.place.y + 45 * scale;
    display->FinishPresenting();
    EXPECT_EQ(x->PixelAt(overlapX, overlapY), BLUE);

    // Uncovering part of a window loses its pixels there; the backend answers the expose.
    display->Show(above.id, WindowShow::Hidden);
    Collect(200);
    display->FinishPresenting();
    EXPECT_EQ(x->PixelAt(overlapX, overlapY), RED);

    // Shown again, the upper window is whole again; raising the lower one repaints it on top.
    display->Show(above.id, WindowShow::Normal);
    Collect(200);
    display->FinishPresenting();
    EXPECT_EQ(x->PixelAt(overlapX, overlapY), BLUE);
    display->Raise(below.id);
    Collect(200);
    display->FinishPresenting();
    EXPECT_EQ(x->PixelAt(overlapX, overlapY), RED);
    EXPECT_EQ(x->PixelAt(above.place.x + 59 * scale, above.place.y + 59 * scale), BLUE);
}

TEST_F(SdlDisplayTest, RealClicksArriveInProgramPixels) {
    const int scale = display->ScaleFactor();
    const auto shown = ShowWindow("Grelvian click", {300, 300, 350, 350}, Surface(50, 50, GREEN));
    x->Click(shown.place.x + 10 * scale, shown.place.y + 20 * scale);

    const auto down = WaitFor(IsMouseDown);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->window, shown.id);
    EXPECT_EQ(down->x, 10);
    EXPECT_EQ(down->y, 20);
    EXPECT_EQ(down->button, MouseButton::Left);
    EXPECT_EQ(down->clickCount, 1);
    const auto up =
        WaitFor([](const InputEvent& input) { return input.kind == InputKind::MouseUp; });
    ASSERT_TRUE(up);
    EXPECT_EQ(up->x, 10);

    // A second press straight after is the second half of a double click.
    x->Click(shown.place.x + 10 * scale, shown.place.y + 20 * scale);
    const auto second = WaitFor(IsMouseDown);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->clickCount, 2);

    x->Click(shown.place.x + 49 * scale, shown.place.y, 3);
    const auto right = WaitFor(IsMouseDown);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->button, MouseButton::Right);
    EXPECT_EQ(right->x, 49);
    EXPECT_EQ(right->y, 0);
}

TEST_F(SdlDisplayTest, EachTypedCharacterArrivesOnceOnItsKeyDown) {
    const auto shown = ShowWindow("Grelvian keys", {400, 100, 440, 140}, Surface(40, 40, GREEN));
    x->Focus(shown.xWindow);
    Collect(100);
    x->PressKey("7");
    x->PressKey("a", true);
    x->PressKey("BackSpace");
    x->PressKey("Left");

    struct Expected {
        InputKind kind;
        int virtualKey;
        char character;
    };
    const Expected expected[] = {
        {InputKind::KeyDown, '7', '7'},      {InputKind::KeyUp, '7', 0},
        {InputKind::KeyDown, VK_SHIFT, 0},   {InputKind::KeyDown, 'A', 'A'},
        {InputKind::KeyUp, 'A', 0},          {InputKind::KeyUp, VK_SHIFT, 0},
        {InputKind::KeyDown, VK_BACK, '\b'}, {InputKind::KeyUp, VK_BACK, 0},
        {InputKind::KeyDown, VK_LEFT, 0},    {InputKind::KeyUp, VK_LEFT, 0},
    };
    std::vector<InputEvent> keys;
    for (const InputEvent& input : Collect(500)) {
        if (input.kind == InputKind::KeyDown || input.kind == InputKind::KeyUp)
            keys.push_back(input);
    }
    ASSERT_EQ(keys.size(), std::size(expected));
    for (std::size_t index = 0; index < keys.size(); ++index) {
        EXPECT_EQ(keys[index].kind, expected[index].kind) << "key event " << index;
        EXPECT_EQ(keys[index].virtualKey, expected[index].virtualKey) << "key event " << index;
        EXPECT_EQ(keys[index].character, expected[index].character) << "key event " << index;
        EXPECT_EQ(keys[index].window, shown.id) << "key event " << index;
    }
    EXPECT_TRUE(keys[3].shift);
    EXPECT_FALSE(keys[0].shift);
}

TEST_F(SdlDisplayTest, CloseRequestBecomesQuit) {
    const auto shown = ShowWindow("Grelvian close", {500, 300, 540, 340}, Surface(40, 40, RED));
    x->RequestClose(shown.xWindow);
    const auto quit =
        WaitFor([](const InputEvent& input) { return input.kind == InputKind::Quit; });
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->window, shown.id);
    // The window stays until the window system destroys it.
    EXPECT_TRUE(x->IsShown(shown.xWindow));
}

TEST_F(SdlDisplayTest, WaitEndsAtTheDeadlineNotBefore) {
    const std::uint32_t deadline = display->GetClock().Now() + 60;
    EXPECT_FALSE(display->WaitInput(deadline));
    EXPECT_GE(static_cast<std::int32_t>(display->GetClock().Now() - deadline), 0);
    // A deadline already past returns at once.
    EXPECT_FALSE(display->WaitInput(display->GetClock().Now() - 10));
}

TEST_F(SdlDisplayTest, WakeFromAnotherThreadEndsTheWait) {
    const std::uint32_t start = display->GetClock().Now();
    std::thread waker([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        display->Wake();
    });
    // Without the wake this would sleep for the whole minute.
    EXPECT_FALSE(display->WaitInput(start + 60000));
    waker.join();
    EXPECT_LT(display->GetClock().Now() - start, 30000u);
    // The same with no deadline at all.
    std::thread secondWaker([this] { display->Wake(); });
    EXPECT_FALSE(display->WaitInput(std::nullopt));
    secondWaker.join();
}

TEST_F(SdlDisplayTest, ClipboardRoundTrip) {
    // The X clipboard belongs to a window.
    ShowWindow("Grelvian clipboard", {10, 10, 30, 30}, Surface(20, 20, RED));
    display->SetClipboardText("discard 30");
    EXPECT_EQ(display->ClipboardText(), "discard 30");
    // Other programs see UTF-8, and what they put there arrives in the program's code page.
    display->SetClipboardText(
        "\xe9"
        "5");
    const UniqueSdlString shared(SDL_GetClipboardText());
    EXPECT_STREQ(shared.get(),
                 "\xc3\xa9"
                 "5");
    SDL_SetClipboardText("\xc3\xa9\xe2\x82\xac\xe2\x98\x83");
    EXPECT_EQ(display->ClipboardText(), "\xe9\x80");
}

TEST(SdlDisplayOpen, FailsWithTheReasonWithoutAScreen) {
    const char* saved = std::getenv("DISPLAY");
    const std::string savedDisplay = saved ? saved : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // SDL would fall back to its offscreen driver here; a screen nobody sees is no screen.
    auto opened = SdlDisplay::Open();
    if (saved) setenv("DISPLAY", savedDisplay.c_str(), 1);
    EXPECT_FALSE(opened.Ok());
    EXPECT_NE(opened.Reason().find("x11"), std::string::npos) << opened.Reason();
}

}  // namespace
}  // namespace platform
