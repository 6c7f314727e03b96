// Owning wrappers for the SDL objects the backend holds, so that each is released exactly once
// and in the reverse order of its making. Only the SDL backend includes this.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace platform {

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct SdlCursorDeleter {
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};
// Strings SDL allocates for the caller (clipboard text).
struct SdlMemoryDeleter {
    void operator()(void* memory) const { SDL_free(memory); }
};

using UniqueSdlWindow = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using UniqueSdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using UniqueSdlCursor = std::unique_ptr<SDL_Cursor, SdlCursorDeleter>;
using UniqueSdlString = std::unique_ptr<char, SdlMemoryDeleter>;

// SDL's video subsystem on a real screen, started for the lifetime of the object. SDL is
// process-wide state: at most one session exists at a time.
class SdlVideoSession {
public:
    // Check Ok() afterwards, and Reason() for why not.
    SdlVideoSession();
    // Also after a failed start, which can leave other subsystems (events, timers) running.
    ~SdlVideoSession() { SDL_Quit(); }
    SdlVideoSession(const SdlVideoSession&) = delete;
    SdlVideoSession& operator=(const SdlVideoSession&) = delete;

    bool Ok() const { return reason.empty(); }
    const std::string& Reason() const { return reason; }

private:
    std::string reason;
};

}  // namespace platform
