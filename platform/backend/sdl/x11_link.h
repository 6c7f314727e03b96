// The X connection under SDL's windows, for the little SDL does not do itself: waiting on the
// connection's descriptor (so that a wake costs one poll, not SDL's many reads), telling whether
// events were read but not yet handed to SDL, and ending well when the connection or a window is
// lost. Only the SDL backend includes this; Xlib itself stays in the source file, away from its
// macros.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>

struct _XDisplay;

namespace platform {

class X11Link {
public:
    // The connection behind an SDL window; nothing when SDL is not on X11.
    static std::optional<X11Link> Of(SDL_Window* window);

    int Descriptor() const { return descriptor; }
    // Events read off the connection (during a round trip, say) that SDL has not taken yet; may
    // read the connection itself.
    bool HasQueuedEvents() const;
    // Sends what Xlib keeps buffered, so that nothing waits for the server while we sleep.
    void Flush() const { FlushConnection(display); }
    // Waits until the server has carried out every request sent so far.
    void Sync() const;
    // The same for any connection. Xlib's flush also reads the connection, two system calls
    // even when nothing is buffered and nothing came: it is left out while no request was made
    // since the last flush, so that a wake that only runs a timer costs one poll.
    static void FlushConnection(_XDisplay* display);
    // Sends the requests made from firstRequest (XNextRequest before them) on, which must bring
    // no reply, without reading: a present is one write. They count as flushed when nothing else
    // was asked since the last flush.
    static void SendRequestsWithoutReplies(_XDisplay* display, unsigned long firstRequest);

    // From now on, for the whole process: a lost connection ends the program at once (see
    // abrupt_exit.h), rather than through Xlib's exit(), whose exit-time destruction would wait on
    // the dead connection for ever; and an error saying that a window of ours is gone (another
    // client destroyed it) is no reason to end, since DestroyedWindow reports the loss.
    static void WatchConnection();
    // The X window behind an SDL window, 0 when SDL is not on X11; remembered as ours.
    static unsigned long AdoptWindow(SDL_Window* window);
    // The X window a system event says was destroyed; 0 for any other event.
    static unsigned long DestroyedWindow(const SDL_SysWMmsg& message);
    // Another client destroyed a window of ours: from now on no error ends the program, since
    // what SDL tears down for the window fails in ways of no consequence.
    static void NoteWindowLost();

    // Keyboard focus and window roles, for an SDL window on X11 (nothing elsewhere). Whether a
    // window manager runs; the keyboard to the window directly, as a desktop without a window
    // manager needs (only once it is viewable); whether the window has it.
    static bool HasWindowManager(SDL_Window* window);
    static void GiveKeyboard(SDL_Window* window);
    static bool HasKeyboard(SDL_Window* window);
    // A dialog to the window manager (_NET_WM_WINDOW_TYPE_DIALOG, and modal); before it is shown.
    static void MarkAsModalDialog(SDL_Window* window);

    // The density the desktop sets for its programs in its X resources (Xft.dpi), read from the
    // screen DISPLAY names; nothing when it sets none or there is no such screen.
    static std::optional<float> DesktopDpi();

private:
    X11Link(_XDisplay* display, int descriptor) : display(display), descriptor(descriptor) {}

    _XDisplay* display;
    int descriptor;
};

// The value of Xft.dpi in resource text as xrdb keeps it ("Xft.dpi:\t192\n"); nothing when it
// is absent or no positive number.
std::optional<float> DpiFromResources(std::string_view resources);

}  // namespace platform
