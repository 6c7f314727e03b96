// Starting SDL's video on a real screen; see SdlVideoSession in sdl_handles.h.
#include <array>
#include <string_view>

#include "platform/backend/sdl/sdl_handles.h"

namespace platform {
namespace {

// SDL falls back to these when it finds no screen, and would then "succeed" with windows
// nobody can see. The program wants to say that there is no screen instead.
bool IsScreenless(std::string_view driver) {
    constexpr std::array<std::string_view, 3> SCREENLESS{"offscreen", "dummy", "evdev"};
    for (const std::string_view name : SCREENLESS) {
        if (driver == name) return true;
    }
    return false;
}

// libwayland finds its server through these and, with neither set, complains on stderr before
// SDL moves on; without them there is no Wayland screen to find anyway.
bool CanReachWayland() { return SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("XDG_RUNTIME_DIR"); }

}  // namespace

SdlVideoSession::SdlVideoSession() {
    // A driver the user named is the user's choice, screenless or not.
    if (SDL_getenv("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) reason = SDL_GetError();
        return;
    }
    for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
        const char* driver = SDL_GetVideoDriver(index);
        if (!driver || IsScreenless(driver)) continue;
        if (std::string_view(driver) == "wayland" && !CanReachWayland()) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            reason.clear();
            return;
        }
        // Every driver's own words, in SDL's order: "x11 not available; wayland not available".
        if (!reason.empty()) reason += "; ";
        reason += SDL_GetError();
    }
    if (reason.empty()) reason = "SDL has no video driver for a screen";
}

}  // namespace platform

// SDL's video start connects to D-Bus (for the input method and the screen saver), and libdbus
// keeps a buffer past its shutdown. Without this, the leak checker of a sanitizer build would end
// every program that opened the screen with a failure status. Nothing of ours is suppressed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
