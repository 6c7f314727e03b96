// The class and icon of a top-level window on X11; see window_identity.h. Leans on Xlib through
// the window's connection, which SDL owns; the requests go out with SDL's next flush, before the
// window is mapped.
#include "platform/backend/sdl/window_identity.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

#include "platform/backend/sdl/window_icon.h"

namespace platform {
namespace {

// The instance name is the command's; the class is the program's name, which the build gives
// the menu entry as well.
constexpr const char* INSTANCE_NAME = "grelvian";
constexpr const char* CLASS_NAME = GRELVIAN_WINDOW_CLASS;

}  // namespace

void IdentifyWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window xWindow = info.info.x11.window;

    std::string instance = INSTANCE_NAME;
    std::string windowClass = CLASS_NAME;
    XClassHint hint{instance.data(), windowClass.data()};
    XSetClassHint(display, xWindow, &hint);

    // Xlib takes 32-bit property values as longs, whatever a long's size.
    const auto cardinals = WindowIconCardinals();
    const std::vector<long> values(cardinals.begin(), cardinals.end());
    XChangeProperty(display, xWindow, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

}  // namespace platform
