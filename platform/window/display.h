// The one interface between the window system and whatever shows its top-level windows: the
// SDL2 backend on a real screen, the headless backend in tests and tools. Backends are the only
// code that includes SDL or reads the real clock.
//
// Positions and sizes are the program's own pixels; a backend that scales for a high-density
// screen maps both ways itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/raster/surface.h"

namespace platform {

using DisplayWindowId = std::uint32_t;

enum class InputKind { MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Quit };

enum class MouseButton { Left, Right, Middle };

struct InputEvent {
    InputKind kind = InputKind::MouseMove;
    DisplayWindowId window = 0;  // the top-level window the event belongs to
    int x = 0;                   // mouse position relative to that window's top-left corner
    int y = 0;
    MouseButton button = MouseButton::Left;
    int clickCount = 1;  // 2 for the second press of a double click
    int virtualKey = 0;  // VK_ code for key events
    char character = 0;  // the character a key press types (0 when none); TranslateMessage uses it
    bool shift = false;
    bool control = false;
};

enum class WindowShow { Hidden, Normal, Minimized };

class Display {
public:
    virtual ~Display() = default;

    virtual Clock& GetClock() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;

    virtual DisplayWindowId AddWindow(const std::string& title, const Rect& screenRect) = 0;
    virtual void RemoveWindow(DisplayWindowId window) = 0;
    virtual void SetTitle(DisplayWindowId window, const std::string& title) = 0;
    virtual void Show(DisplayWindowId window, WindowShow show) = 0;
    virtual void Raise(DisplayWindowId window) = 0;
    // The window gets the keyboard: the desktop's active window. Nothing for a hidden window,
    // and nothing where the display has no keyboard of its own.
    virtual void Activate(DisplayWindowId) {}
    // window belongs to owner, as a message box does: kept above it and modal for it, a dialog
    // to the desktop. Called before the window is first shown.
    virtual void SetOwner(DisplayWindowId /*window*/, DisplayWindowId /*owner*/) {}
    // Sends the changed part of a window's surface to the screen.
    virtual void Present(DisplayWindowId window, const Surface& surface, const Rect& changed) = 0;

    // Waits until input arrives or the deadline (a clock time) passes; no deadline waits for
    // input alone. Returns the input, or nothing at the deadline or after Wake().
    virtual std::optional<InputEvent> WaitInput(std::optional<std::uint32_t> deadline) = 0;
    // Makes a WaitInput of the main thread return; safe to call from any thread.
    virtual void Wake() = 0;

    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;

    // Hands work to the main thread from any other thread and wakes it; the backend runs the work
    // on the main thread inside WaitInput, which then returns nothing, as after Wake(). For code
    // whose thread must not touch windows itself: the start-up code's listener for a second
    // instance's request to raise the window.
    void PostToMainThread(std::function<void()> work) {
        {
            const std::lock_guard<std::mutex> guard(postedLock);
            posted.push_back(std::move(work));
        }
        anyPosted.store(true);
        Wake();
    }

protected:
    // Backends call this on the main thread in WaitInput: runs the work posted so far, in order,
    // and tells whether there was any. Work posted meanwhile waits for the next call.
    bool RunPostedWork() {
        // Cleared before the work is taken: work posted meanwhile sets it again. A wake that
        // finds nothing posted, as nearly every wake does, takes no lock.
        if (!anyPosted.exchange(false)) return false;
        std::vector<std::function<void()>> taken;
        {
            const std::lock_guard<std::mutex> guard(postedLock);
            taken.swap(posted);
        }
        for (auto& work : taken) work();
        return !taken.empty();
    }

private:
    std::mutex postedLock;
    std::vector<std::function<void()>> posted;
    std::atomic<bool> anyPosted{false};
};

// The backend the window system uses, installed by the host (RunWinMain, the headless driver's
// Session, a test). Using the window system with none installed ends the process with a message.
// A display is ended by the next InstallDisplay (nullptr to end it alone), never at exit: the host
// that installed it ends it before returning.
Display& CurrentDisplay();
void InstallDisplay(std::unique_ptr<Display> display);

}  // namespace platform
