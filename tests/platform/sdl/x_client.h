// The test's own connection to the X server, acting as the person at the screen and as a
// desktop tool would: finds a window by its name, moves the pointer and clicks or types through
// XTest (real input events, which travel through the server to SDL), reads back what the
// screen shows with XGetImage, and asks a window to close as a window manager does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Xlib stays out of this header: its macros (None, Status, IsViewable...) would leak into tests.
struct _XDisplay;

namespace testing_display {

using XWindowId = unsigned long;  // an X window's XID

struct XWindowPlace {
    int x = 0;  // root (screen) pixels
    int y = 0;
    int width = 0;
    int height = 0;
};

class XClient {
public:
    // Null when the server cannot be reached.
    static std::unique_ptr<XClient> Connect(const std::string& displayName);
    explicit XClient(_XDisplay* connection) : connection(connection) {}
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    // A window whose WM_NAME is title, anywhere in the tree.
    std::optional<XWindowId> FindWindowByName(const std::string& title);
    std::optional<XWindowPlace> PlaceOf(XWindowId window);
    // Whether the window is mapped and not hidden by an unmapped parent.
    bool IsShown(XWindowId window);

    // Real pointer and key events, as a person would make them.
    void MovePointer(int rootX, int rootY);
    void Click(int rootX, int rootY, unsigned button = 1);
    // A key by its keysym name ("a", "7", "BackSpace"), with Shift held when asked.
    void PressKey(const std::string& keysymName, bool shift = false);
    void Focus(XWindowId window);

    // The colour of a screen pixel as 0x00RRGGBB; the screen is 24-bit true colour.
    std::uint32_t PixelAt(int rootX, int rootY);
    // The close request a window manager sends (WM_DELETE_WINDOW).
    void RequestClose(XWindowId window);

    // Another program's window, in one colour, put on top of everything; and its end.
    XWindowId Cover(int rootX, int rootY, int width, int height, std::uint32_t colour);
    void Uncover(XWindowId window);

private:
    _XDisplay* connection;
};

}  // namespace testing_display
