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

}  // namespace

SdlVideoSession::SdlVideoSession() {
    // A driver the user named is the user's choice, screenless or not; but never Wayland, which
    // SDL's own start-up may crash on, and where the keyboard focus and the stacking the program
    // needs are not a client's to ask for: there it runs under XWayland like any X program.
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    const bool wayland =
        SDL_getenv("WAYLAND_DISPLAY") || (named && std::string_view(named) == "wayland");
    if (named && std::string_view(named) != "wayland") {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) reason = SDL_GetError();
        return;
    }
    for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
        const char* driver = SDL_GetVideoDriver(index);
        if (!driver || IsScreenless(driver) || std::string_view(driver) == "wayland") continue;
        // Above SDL_VIDEODRIVER, which may name Wayland.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            reason.clear();
            return;
        }
        // Every driver's own words, in SDL's order: "x11 not available".
        if (!reason.empty()) reason += "; ";
        reason += SDL_GetError();
    }
    if (reason.empty()) reason = "SDL has no video driver for a screen";
    if (wayland) reason += "; on Wayland the program needs XWayland, and no X display is reachable";
}

}  // namespace platform

// SDL's video start connects to D-Bus (for the input method and the screen saver), and libdbus
// keeps a buffer past its shutdown. Without this, the leak checker of a sanitizer build would end
// every program that opened the screen with a failure status. Nothing of ours is suppressed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
