// The X connection under SDL's windows; see x11_link.h.
#include "platform/backend/sdl/x11_link.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform {

std::optional<X11Link> X11Link::Of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Link(info.info.x11.display, ConnectionNumber(info.info.x11.display));
}

// Not QLength alone: the connection library below Xlib may hold events read during a round trip
// that Xlib has not taken yet, and the descriptor does not show those.
bool X11Link::HasQueuedEvents() const { return XEventsQueued(display, QueuedAlready) > 0; }

void X11Link::Flush() const { XFlush(display); }

}  // namespace platform
