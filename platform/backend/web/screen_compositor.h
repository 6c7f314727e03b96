// The browser backend's screen: one picture of the whole "screen" (the page's canvas) in which
// the program's top-level windows are stacked over a plain desktop, and the mouse rules that a
// desktop's window manager would otherwise keep (which window is under the pointer, and the
// window that holds the pointer while a button is down). Knows nothing of the browser: the
// backend hands the changed part of the screen to the canvas.
//
// Positions are screen pixels of the program, counted from the screen's top-left corner.
#pragma once

#include <optional>
#include <vector>

#include "platform/raster/surface.h"
#include "platform/window/display.h"

namespace platform {

// The desktop around the windows, the classic default background's teal.
constexpr Pixel DESKTOP_COLOUR = MakePixel(0x00, 0x80, 0x80);

// A mouse event as the window system takes it: the window it belongs to and the position in it.
struct RoutedPointer {
    DisplayWindowId window = 0;
    int x = 0;
    int y = 0;
};

class ScreenCompositor {
public:
    ScreenCompositor(int width, int height);

    int Width() const { return screen.Width(); }
    int Height() const { return screen.Height(); }

    // A new window starts hidden, in front of the others, and shows white until presented.
    void Add(DisplayWindowId window, const Rect& screenRect);
    void Remove(DisplayWindowId window);
    void SetVisible(DisplayWindowId window, bool visible);
    void Raise(DisplayWindowId window);
    // Keeps the changed part of the window's surface; a surface of another size replaces the
    // window's picture whole.
    void Present(DisplayWindowId window, const Surface& surface, const Rect& changed);

    // The front-most shown window, which takes the keyboard; nothing when none is shown.
    std::optional<DisplayWindowId> Front() const;
    // The front-most shown window at a screen position.
    std::optional<DisplayWindowId> WindowAt(int x, int y) const;

    // Mouse events at a screen position. A press goes to the window under the pointer, which
    // then holds the pointer until the last button is up, so that a drag leaving a window still
    // reaches it (with positions outside it). Nothing over the bare desktop.
    std::optional<RoutedPointer> RouteMove(int x, int y) const;
    std::optional<RoutedPointer> RoutePress(int x, int y);
    std::optional<RoutedPointer> RouteRelease(int x, int y);

    // Draws the part of the screen that changed since the last call into Screen() and returns
    // it; empty when nothing changed.
    Rect Compose();
    const Surface& Screen() const { return screen; }

private:
    struct Entry {
        DisplayWindowId id = 0;
        Rect screenRect;
        bool visible = false;
        Surface picture;
    };

    Entry* Find(DisplayWindowId window);
    const Entry* Find(DisplayWindowId window) const;
    std::optional<RoutedPointer> RouteTo(DisplayWindowId window, int x, int y) const;
    void Damage(const Rect& screenArea);

    Surface screen;
    std::vector<Entry> stack;  // back to front
    Rect damaged;
    std::optional<DisplayWindowId> holder;  // the window holding the pointer
    int buttonsDown = 0;
};

}  // namespace platform
