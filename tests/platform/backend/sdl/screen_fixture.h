// What the real-window tests share: a screen (DISPLAY, or a private Xvfb when there is none), the
// SDL display opened on it, the test's own X connection, and ways to wait for input up to a
// deadline. A test is skipped only when there is no screen and Xvfb is not installed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backend/sdl/sdl_display.h"
#include "tests/support/x_seat.h"

namespace platform {

// Hands input to matches until one event matches, for at most the given time.
std::optional<InputEvent> WaitForInput(Display& display,
                                       const std::function<bool(const InputEvent&)>& matches,
                                       int milliseconds = 3000);

class ScreenTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Hands input to the test until one event matches, for at most the given time.
    std::optional<InputEvent> WaitFor(const std::function<bool(const InputEvent&)>& matches,
                                      int milliseconds = 3000);
    // All input that arrives within the given time; exposes are answered meanwhile.
    std::vector<InputEvent> Collect(int milliseconds);

    // A shown window with every pixel of surface presented, found on the X side by its title.
    struct ShownWindow {
        DisplayWindowId id = 0;
        testing_display::XWindowId xWindow = 0;
        testing_display::XWindowPlace place;
    };
    ShownWindow ShowWindow(const std::string& title, const Rect& screenRect,
                           const Surface& surface);

    std::unique_ptr<SdlDisplay> display;
    std::unique_ptr<testing_display::XSeat> x;
};

}  // namespace platform
