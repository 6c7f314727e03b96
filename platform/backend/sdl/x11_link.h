// The X connection under SDL's windows, for the little SDL does not do itself: waiting on the
// connection's descriptor (so that a wake costs one poll, not SDL's many reads), telling whether
// events were read but not yet handed to SDL, sending a present without waiting, the keyboard
// focus and window roles, and the requests of SDL's that may fail for reasons outside the program,
// each under an error trap (x11_errors.h). Only the SDL backend includes this; Xlib itself stays
// in the source file, away from its macros.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/backend/sdl/x11_errors.h"

struct _XDisplay;

namespace platform {

class X11Link {
    struct ConstructionKey {};

public:
    // The connection behind an SDL window; null when SDL is not on X11. errors must outlive it.
    static std::unique_ptr<X11Link> Of(SDL_Window* window, X11Errors& errors);
    X11Link(ConstructionKey, _XDisplay* display, X11Errors& errors);
    X11Link(const X11Link&) = delete;
    X11Link& operator=(const X11Link&) = delete;

    _XDisplay* Connection() const { return display; }
    int Descriptor() const;
    // Events read off the connection (during a round trip, say) that SDL has not taken yet; may
    // read the connection itself.
    bool HasQueuedEvents() const;
    // Sends what Xlib keeps buffered, so that nothing waits for the server while we sleep. Xlib's
    // flush also reads the connection, two system calls even when nothing is buffered and nothing
    // came: it is left out while no request was made since the last flush, so that a wake that
    // only runs a timer costs one poll.
    void Flush();
    // Waits until the server has carried out every request sent so far.
    void Sync() const;
    // Sends the requests made from firstRequest (XNextRequest before them) on, which must bring
    // no reply, without reading: a present is one write. They count as flushed when nothing else
    // was asked since the last flush.
    void SendRequestsWithoutReplies(unsigned long firstRequest);

    // The X window behind an SDL window of this connection, remembered as ours; 0 when there is
    // none.
    unsigned long Adopt(SDL_Window* window);
    // The X window a system event says was destroyed; 0 for any other event.
    static unsigned long DestroyedWindow(const SDL_SysWMmsg& message);
    // Another client destroyed a window of ours; see X11Errors::NoteWindowLost.
    void NoteWindowLost() { errors.NoteWindowLost(); }

    // Runs SDL's work for a window (showing, raising) with its requests under an error trap:
    // SDL sends some that may fail while a window manager takes the window over, such as the
    // keyboard focus to a window that is for a moment not viewable. Whether none failed.
    bool Trapped(const std::function<void()>& work);

    // Whether a window manager runs: one has said so on the root window, and the window it named
    // there still exists and says the same (a manager that died leaves the root's word behind).
    bool HasWindowManager();
    // The keyboard to the window directly, as a desktop without a window manager needs. Whether
    // the window has it now: not while it is not viewable (a window manager may be taking it
    // over), nor when the server refused.
    bool GiveKeyboard(SDL_Window* window);
    bool HasKeyboard(SDL_Window* window);
    // Whether no program's window has the keyboard: it is on the root or nowhere, or on the
    // window manager's own window (where a manager puts it while it takes windows over).
    bool KeyboardWithNobody();
    // Maps the window for SDL to show: SDL waits for the map with no end, and a window manager
    // that is starting may pass over the request. Asks again now and then, for a few seconds at
    // most; whether the window is mapped (if not, it shows once the manager maps it).
    bool Map(SDL_Window* window);
    // Mapped, and so are all its ancestors.
    bool IsInView(SDL_Window* window);
    // A dialog to the window manager (_NET_WM_WINDOW_TYPE_DIALOG, and modal); before it is shown.
    void MarkAsModalDialog(SDL_Window* window);

    // The density the desktop sets for its programs in its X resources (Xft.dpi), read from the
    // screen DISPLAY names; nothing when it sets none or there is no such screen.
    static std::optional<float> DesktopDpi();

private:
    _XDisplay* display;
    X11Errors& errors;
    // The request number after the last flush: every request takes the next number, so an
    // unchanged number means nothing new is buffered, and nothing was read either (reading
    // happens in a round trip, which is a request; events read then may wait in the library
    // below Xlib, where the descriptor no longer shows them, until a flush takes them in).
    std::optional<unsigned long> nextAfterFlush;
};

// The value of Xft.dpi in resource text as xrdb keeps it ("Xft.dpi:\t192\n"); nothing when it
// is absent or no positive number.
std::optional<float> DpiFromResources(std::string_view resources);

}  // namespace platform
