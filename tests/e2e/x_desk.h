// The test's seat at the X screen, acting as the person in front of it: finds the program's
// windows by their names, moves the pointer, clicks and types through XTest (real input that
// travels through the server to the program), reads back what a window shows, and puts a plain
// window of its own over others to see what comes to the top.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/window_picture.h"

// Xlib stays out of this header: its macros (None, Status, Bool...) would reach the tests.
struct _XDisplay;

namespace e2e {

using XWindowId = unsigned long;  // an X window's XID

struct WindowPlace {
    int x = 0;  // screen pixels of the window's top left corner
    int y = 0;
    int width = 0;
    int height = 0;
};

class XDesk {
public:
    // Null when the server cannot be reached.
    static std::unique_ptr<XDesk> Connect(const std::string& displayName);
    explicit XDesk(_XDisplay* connection);
    ~XDesk();
    XDesk(const XDesk&) = delete;
    XDesk& operator=(const XDesk&) = delete;

    int ScreenWidth() const;
    int ScreenHeight() const;

    // Viewable windows whose WM_NAME or _NET_WM_NAME is title, anywhere in the tree.
    std::vector<XWindowId> ShownWindowsNamed(const std::string& title);
    // The first such window to appear within the limit.
    std::optional<XWindowId> WaitForWindow(const std::string& title,
                                           std::chrono::milliseconds limit);
    // Whether no window of that name is shown any more within the limit.
    bool WaitUntilNoWindow(const std::string& title, std::chrono::milliseconds limit);

    std::optional<WindowPlace> PlaceOf(XWindowId window);
    // Where the window is among the screen's top-level windows, 0 at the bottom; nothing when
    // it is not one of them.
    std::optional<std::size_t> StackingPosition(XWindowId window);

    // Nothing when the window is gone or not viewable.
    std::optional<WindowPicture> Capture(XWindowId window);

    void MovePointer(int screenX, int screenY);
    void Click(int screenX, int screenY);
    // Each character as its key ("30", "abc"): digits and small letters.
    void Type(const std::string& text);
    // One key by its keysym name ("Return", "BackSpace").
    void PressKey(const std::string& keysymName);

    // A plain grey window of the test's own, mapped on top of everything; RemoveCover takes it
    // away.
    XWindowId PutCover(const WindowPlace& place);
    void RemoveCover(XWindowId cover);

private:
    _XDisplay* connection;
};

}  // namespace e2e
