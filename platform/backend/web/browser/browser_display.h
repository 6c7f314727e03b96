// The display backend of the web page: the window system's top-level windows stacked on one
// screen that the page's canvas shows, the browser's clock, its mouse and keyboard, and the
// page's clipboard. The program's waits put its stack aside and hand control back to the browser
// until input or a timer is due, so an idle page uses no processor time.
//
// Leans on the JavaScript half in browser_bridge.js and on the screen compositor; compiled only
// for the browser.
#pragma once

#include <deque>

#include "platform/backend/web/browser/browser_bridge.h"
#include "platform/backend/web/screen_compositor.h"
#include "platform/window/display.h"

namespace platform::browser {

class BrowserClock final : public Clock {
public:
    std::uint32_t Now() const override;
};

class BrowserDisplay final : public Display {
public:
    // A screen of the size the page asks for.
    BrowserDisplay();

    Clock& GetClock() override { return clock; }
    int ScreenWidth() override { return screen.Width(); }
    int ScreenHeight() override { return screen.Height(); }

    DisplayWindowId AddWindow(const std::string& title, const Rect& screenRect) override;
    void RemoveWindow(DisplayWindowId window) override;
    void SetTitle(DisplayWindowId, const std::string&) override {}
    void Show(DisplayWindowId window, WindowShow show) override;
    void Raise(DisplayWindowId window) override;
    void Present(DisplayWindowId window, const Surface& surface, const Rect& changed) override;

    std::optional<InputEvent> WaitInput(std::optional<std::uint32_t> deadline) override;
    void Wake() override { woken = true; }

    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;

private:
    // Sends what changed on the screen to the canvas.
    void Flush();
    void Translate(const BridgeEvent& event);

    BrowserClock clock;
    ScreenCompositor screen;
    DisplayWindowId lastWindowId = 0;
    std::deque<InputEvent> pending;
    std::vector<std::uint8_t> rgba;  // the changed block in the canvas's byte order
    bool woken = false;
    bool firstFrameTold = false;
};

}  // namespace platform::browser
