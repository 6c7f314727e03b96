// The real-window test fixture; see screen_fixture.h.
#include "tests/platform/backend/sdl/screen_fixture.h"

#include "harness/xvfb_server.h"

namespace platform {

// When a step here skips or fails, the test body does not run but TearDown still does, so either
// pointer may be null by then.
void ScreenTest::SetUp() {
    const char* screen = testing_display::EnsureDisplay();
    if (!screen) {
        if (!testing_display::FindXvfb()) GTEST_SKIP() << "no screen and Xvfb is not installed";
        FAIL() << "Xvfb is installed but did not start";
    }
    x = testing_display::XSeat::Connect(screen);
    ASSERT_TRUE(x) << "cannot reach the X server " << screen;
    auto opened = SdlDisplay::Open();
    ASSERT_TRUE(opened.Ok()) << opened.Reason();
    display = opened.TakeDisplay();
}

void ScreenTest::TearDown() {
    display.reset();
    x.reset();
}

std::optional<InputEvent> WaitForInput(Display& display,
                                       const std::function<bool(const InputEvent&)>& matches,
                                       int milliseconds) {
    const std::uint32_t deadline =
        display.GetClock().Now() + static_cast<std::uint32_t>(milliseconds);
    // The clock is a 32-bit counter that may wrap, so the difference is judged as signed: with the
    // deadline at 5 and the clock 5 below the wrap, 10 is left.
    while (static_cast<std::int32_t>(deadline - display.GetClock().Now()) > 0) {
        // Input that does not match is consumed and lost, so tests must wait for events in the
        // order they arrive.
        if (auto input = display.WaitInput(deadline); input && matches(*input)) return input;
    }
    return std::nullopt;
}

std::optional<InputEvent> ScreenTest::WaitFor(const std::function<bool(const InputEvent&)>& matches,
                                              int milliseconds) {
    return WaitForInput(*display, matches, milliseconds);
}

std::vector<InputEvent> ScreenTest::Collect(int milliseconds) {
    std::vector<InputEvent> received;
    // The matcher keeps each event and refuses it, so the wait runs for its full time.
    WaitFor(
        [&received](const InputEvent& input) {
            received.push_back(input);
            return false;
        },
        milliseconds);
    return received;
}

// EXPECT is used throughout because a fatal ASSERT cannot return from a function with a result. If
// the window is not found, xWindow stays 0.
ScreenTest::ShownWindow ScreenTest::ShowWindow(const std::string& title, const Rect& screenRect,
                                               const Surface& surface) {
    ShownWindow shown;
    shown.id = display->AddWindow(title, screenRect);
    EXPECT_NE(shown.id, 0u);
    display->Show(shown.id, WindowShow::Normal);
    display->Present(shown.id, surface, surface.Bounds());
    const auto found = x->FindWindowByName(title);
    EXPECT_TRUE(found) << "no X window is named " << title;
    if (!found) return shown;
    shown.xWindow = *found;
    shown.place = x->PlaceOf(*found).value_or(testing_display::XWindowPlace{});
    // This drops all input of these 100 ms, so clicks and keys must be sent after ShowWindow
    // returns.
    Collect(100);  // the map's exposes
    return shown;
}

}  // namespace platform
