// The test's seat at an X screen, acting as the person in front of it and as a desktop tool
// would: finds windows by their names, tells where they are and how they are stacked, moves the
// pointer, clicks and types through XTest (real input that travels through the server to the
// program), reads back pixels and whole windows, asks a window to close as a window manager does,
// and puts a plain window of its own over others to see what comes to the top.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/window_picture.h"

// Xlib stays out of this header: its macros (None, Status, Bool...) would reach the tests.
struct _XDisplay;

namespace testing_display {

using XWindowId = unsigned long;  // an X window's XID

struct XWindowPlace {
    int x = 0;  // screen pixels of the window's top left corner
    int y = 0;
    int width = 0;
    int height = 0;
};

// Fatal: Xlib's own handling, which ends the process at an error. Ignored: for a test whose
// program runs in another process and whose windows come and go while it looks: a request about
// a window that has just gone then fails quietly, and every call checks its own result. The
// choice holds for the whole process, so a test with SDL in it keeps Fatal.
enum class XErrors { Fatal, Ignored };

class XSeat {
public:
    // Null when the X libraries cannot be loaded or the server cannot be reached.
    static std::unique_ptr<XSeat> Connect(const std::string& displayName,
                                          XErrors errors = XErrors::Fatal);
    explicit XSeat(_XDisplay* connection) : connection(connection) {}
    ~XSeat();
    XSeat(const XSeat&) = delete;
    XSeat& operator=(const XSeat&) = delete;

    int ScreenWidth() const;
    int ScreenHeight() const;

    // A window whose WM_NAME or _NET_WM_NAME is title, anywhere in the tree, shown or not.
    std::optional<XWindowId> FindWindowByName(const std::string& title);
    // The viewable ones.
    std::vector<XWindowId> ShownWindowsNamed(const std::string& title);
    // The first such window to appear within the limit.
    std::optional<XWindowId> WaitForWindow(const std::string& title,
                                           std::chrono::milliseconds limit);
    // Whether no window of that name is shown any more within the limit.
    bool WaitUntilNoWindow(const std::string& title, std::chrono::milliseconds limit);

    std::optional<XWindowPlace> PlaceOf(XWindowId window);
    // Whether the window is mapped and not hidden by an unmapped parent.
    bool IsShown(XWindowId window);
    // Where the window is among the screen's top-level windows, 0 at the bottom; nothing when
    // it is not one of them.
    std::optional<std::size_t> StackingPosition(XWindowId window);

    // The colour of a screen pixel as 0x00RRGGBB; the screen is 24-bit true colour.
    std::uint32_t PixelAt(int screenX, int screenY);
    // Nothing when the window is gone or not viewable.
    std::optional<WindowPicture> Capture(XWindowId window);

    // Real pointer and key events, as a person would make them.
    void MovePointer(int screenX, int screenY);
    void Click(int screenX, int screenY, unsigned button = 1);
    // A key by its keysym name ("a", "7", "Return", "BackSpace"), with Shift held when asked.
    void PressKey(const std::string& keysymName, bool shift = false);
    // Each character as its key ("30", "abc"): digits and small letters.
    void Type(const std::string& text);
    void Focus(XWindowId window);
    // The window that has the keyboard; nothing when none has or it follows the pointer.
    std::optional<XWindowId> FocusedWindow();
    // Whether a window manager has said it runs (_NET_SUPPORTING_WM_CHECK on the root).
    bool WindowManagerRuns();
    // Whether a window manager takes new windows over within the limit, seen as it does it: a
    // window of the seat's own, mapped, is put into a frame of the manager's (it gets another
    // parent than the root) and then destroyed. A manager may say it runs before it is ready,
    // and one may pass over a window mapped while it starts.
    bool WaitUntilManaging(std::chrono::milliseconds limit);
    // What a window tells the window manager about itself: the window it belongs to
    // (WM_TRANSIENT_FOR, 0 for none) and the names of its type and state atoms
    // (_NET_WM_WINDOW_TYPE, _NET_WM_STATE).
    XWindowId TransientFor(XWindowId window);
    std::vector<std::string> AtomNames(XWindowId window, const std::string& property);
    // The close request a window manager sends (WM_DELETE_WINDOW).
    void RequestClose(XWindowId window);

    // A plain window of the test's own in one colour, mapped on top of everything where asked
    // (there is no window manager); RemoveCover takes it away.
    XWindowId PutCover(const XWindowPlace& place, std::uint32_t colour = 0x808080);
    void RemoveCover(XWindowId cover);
    // Any window, whoever made it, as a desktop tool may destroy one (xdotool windowclose).
    void DestroyWindow(XWindowId window);
    // The desktop's X resources, as xrdb sets them ("Xft.dpi:\t192\n"): the root window's
    // RESOURCE_MANAGER, which a connection reads when it opens.
    void SetResources(const std::string& resources);

private:
    _XDisplay* connection;
};

}  // namespace testing_display
