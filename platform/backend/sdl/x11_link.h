// The X connection under SDL's windows, for the little SDL does not do itself: waiting on the
// connection's descriptor (so that a wake costs one poll, not SDL's many reads), and telling
// whether events were read but not yet handed to SDL. Only the SDL backend includes this; Xlib
// itself stays in the source file, away from its macros.
#pragma once

#include <SDL.h>

#include <optional>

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
    void Flush() const;

private:
    X11Link(_XDisplay* display, int descriptor) : display(display), descriptor(descriptor) {}

    _XDisplay* display;
    int descriptor;
};

}  // namespace platform
