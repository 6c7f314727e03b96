// What the real-window tests share: a screen (DISPLAY, or a private Xvfb when there is none), the
// SDL display opened on it, the test's own X connection, ways to wait for input up to a deadline,
// and DISPLAY pointed at a private server of a test's own. A test is skipped only when there is no
// screen and Xvfb is not installed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_display.h"
#include "tests/support/x_seat.h"

namespace platform {

// DISPLAY names another screen for the lifetime of the object.
class DisplayVariable {
public:
    explicit DisplayVariable(const std::string& name) {
        if (const char* current = std::getenv("DISPLAY")) saved = current;
        setenv("DISPLAY", name.c_str(), 1);
    }
    ~DisplayVariable() {
        if (saved) {
            setenv("DISPLAY", saved->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    DisplayVariable(const DisplayVariable&) = delete;
    DisplayVariable& operator=(const DisplayVariable&) = delete;

private:
    std::optional<std::string> saved;
};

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
