// The X connection under SDL's windows; see x11_link.h.
#include "platform/backend/sdl/x11_link.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

// Last, as it defines min and max: _XSend, the sending that Xlib's extensions use.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace platform {
namespace {

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

std::optional<X11Window> X11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
}

void SetAtomProperty(const X11Window& x, const char* property, const char* value) {
    const Atom atom = XInternAtom(x.display, value, False);
    XChangeProperty(x.display, x.window, XInternAtom(x.display, property, False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&atom), 1);
}

// The one window a window property names; nothing when it is absent or names no window.
std::optional<Window> WindowProperty(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::optional<Window> found;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &left, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data) {
        found = *reinterpret_cast<const unsigned long*>(data);  // Xlib's 32-bit items are longs
    }
    if (data) XFree(data);
    return found;
}

}  // namespace

std::unique_ptr<X11Link> X11Link::Of(SDL_Window* window, X11Errors& errors) {
    const auto x = X11WindowOf(window);
    if (!x) return nullptr;
    return std::make_unique<X11Link>(ConstructionKey{}, x->display, errors);
}

X11Link::X11Link(ConstructionKey, Display* display, X11Errors& errors)
    : display(display), errors(errors) {}

int X11Link::Descriptor() const { return ConnectionNumber(display); }

// Not QLength alone: the connection library below Xlib may hold events read during a round trip
// that Xlib has not taken yet, and the descriptor does not show those.
bool X11Link::HasQueuedEvents() const { return XEventsQueued(display, QueuedAlready) > 0; }

void X11Link::Flush() {
    if (nextAfterFlush == XNextRequest(display)) return;
    XFlush(display);
    nextAfterFlush = XNextRequest(display);
}

void X11Link::Sync() const { XSync(display, False); }

void X11Link::SendRequestsWithoutReplies(unsigned long firstRequest) {
    // Xlib's own sending, as its extensions use it: XFlush would read the connection after.
    LockDisplay(display);
    _XSend(display, nullptr, 0);
    UnlockDisplay(display);
    if (nextAfterFlush == firstRequest) nextAfterFlush = XNextRequest(display);
}

unsigned long X11Link::Adopt(SDL_Window* window) {
    const auto x = X11WindowOf(window);
    if (!x || x->display != display) return 0;
    errors.Adopt(x->window);
    return x->window;
}

unsigned long X11Link::DestroyedWindow(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != DestroyNotify) return 0;
    return message.msg.x11.event.xdestroywindow.window;
}

bool X11Link::Trapped(const std::function<void()>& work) {
    X11ErrorTrap trap(errors, display);
    work();
    return !trap.Failure();
}

bool X11Link::HasWindowManager() {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto named = WindowProperty(display, DefaultRootWindow(display), check);
    if (!named) return false;
    // The named window is the manager's, and may be gone with it.
    X11ErrorTrap trap(errors, display);
    const auto confirmed = WindowProperty(display, *named, check);
    return !trap.Failure() && confirmed == named;
}

bool X11Link::GiveKeyboard(SDL_Window* window) {
    const auto x = X11WindowOf(window);
    if (!x) return false;
    X11ErrorTrap trap(errors, display);
    XWindowAttributes attributes;
    // Focus on a window that is not viewable is an error; and it may stop being viewable before
    // the request arrives, as a window manager reparents it.
    if (!XGetWindowAttributes(x->display, x->window, &attributes) ||
        attributes.map_state != IsViewable) {
        return false;
    }
    XSetInputFocus(x->display, x->window, RevertToParent, CurrentTime);
    return !trap.Failure();
}

bool X11Link::Map(SDL_Window* window) {
    using Clock = std::chrono::steady_clock;
    constexpr auto LIMIT = std::chrono::seconds(2);
    constexpr auto ASK_AGAIN = std::chrono::milliseconds(200);
    constexpr auto LOOK_AGAIN = std::chrono::milliseconds(5);
    const auto x = X11WindowOf(window);
    if (!x) return false;
    const auto start = Clock::now();
    auto nextAsk = start;
    for (;;) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(x->display, x->window, &attributes)) return false;
        // Within a manager's frame that is not mapped yet is mapped enough: SDL waits no more.
        if (attributes.map_state != IsUnmapped) return true;
        const auto now = Clock::now();
        if (now - start >= LIMIT) return false;
        if (now >= nextAsk) {
            XMapRaised(x->display, x->window);
            XFlush(x->display);
            nextAsk = now + ASK_AGAIN;
        }
        std::this_thread::sleep_for(LOOK_AGAIN);
    }
}

bool X11Link::KeyboardWithNobody() {
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    const Window root = DefaultRootWindow(display);
    if (focused == None || focused == PointerRoot || focused == root) return true;
    const auto manager =
        WindowProperty(display, root, XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False));
    return manager == focused;
}

bool X11Link::IsInView(SDL_Window* window) {
    const auto x = X11WindowOf(window);
    XWindowAttributes attributes;
    return x && XGetWindowAttributes(x->display, x->window, &attributes) &&
           attributes.map_state == IsViewable;
}

bool X11Link::HasKeyboard(SDL_Window* window) {
    const auto x = X11WindowOf(window);
    if (!x) return false;
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(x->display, &focused, &revert);
    return focused == x->window;
}

void X11Link::MarkAsModalDialog(SDL_Window* window) {
    const auto x = X11WindowOf(window);
    if (!x) return;
    SetAtomProperty(*x, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
    SetAtomProperty(*x, "_NET_WM_STATE", "_NET_WM_STATE_MODAL");
}

std::optional<float> X11Link::DesktopDpi() {
    // A connection of our own for a moment: SDL's is not ours to reach before a window exists,
    // and the window's size depends on this.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    const char* resources = XResourceManagerString(display);
    std::optional<float> dpi = resources ? DpiFromResources(resources) : std::nullopt;
    XCloseDisplay(display);
    return dpi;
}

std::optional<float> DpiFromResources(std::string_view resources) {
    constexpr std::string_view NAME = "Xft.dpi";
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!resources.empty()) {
        const std::size_t end = std::min(resources.find('\n'), resources.size());
        std::string_view line = resources.substr(0, end);
        resources.remove_prefix(std::min(end + 1, resources.size()));
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        if (!line.starts_with(NAME)) continue;
        line.remove_prefix(NAME.size());
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        if (!line.starts_with(':')) continue;
        const std::string value(line.substr(1));
        char* parsed = nullptr;
        const float dpi = std::strtof(value.c_str(), &parsed);
        if (parsed == value.c_str() || !(dpi > 0.0f)) return std::nullopt;
        return dpi;
    }
    return std::nullopt;
}

}  // namespace platform
