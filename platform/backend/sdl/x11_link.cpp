// The X connection under SDL's windows; see x11_link.h.
#include "platform/backend/sdl/x11_link.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "platform/kernel/abrupt_exit.h"

// Last, as it defines min and max: _XSend, the sending that Xlib's extensions use.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace platform {
namespace {

// Xlib's handlers are process-wide functions, so what they consult is too.
std::mutex& OursLock() {
    static std::mutex lock;
    return lock;
}
std::set<unsigned long>& OurWindows() {
    static std::set<unsigned long> windows;
    return windows;
}

int (*previousErrorHandler)(Display*, XErrorEvent*) = nullptr;

// Set once another client has destroyed a window of ours: tearing down what SDL keeps for it
// (its drawing context, its picture) then fails in ways of no consequence.
bool windowLost = false;

int OnError(Display* display, XErrorEvent* error) {
    {
        const std::lock_guard<std::mutex> guard(OursLock());
        if (windowLost) return 0;
        if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
            OurWindows().contains(error->resourceid)) {
            return 0;
        }
    }
    return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

int OnConnectionLost(Display*) { ExitAbruptly(1, "lost the connection to the display"); }

}  // namespace

namespace {

// The request number after the last flush: every request takes the next number, so an unchanged
// number means nothing new is buffered, and nothing was read either (reading happens in a round
// trip, which is a request; events read then may wait in the library below Xlib, where the
// descriptor no longer shows them, until a flush takes them in). SDL's connection only.
Display* flushedDisplay = nullptr;
unsigned long nextAfterFlush = 0;

}  // namespace

std::optional<X11Link> X11Link::Of(SDL_Window* window) {
    // A connection of a display opened before may have had the same address.
    flushedDisplay = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Link(info.info.x11.display, ConnectionNumber(info.info.x11.display));
}

// Not QLength alone: the connection library below Xlib may hold events read during a round trip
// that Xlib has not taken yet, and the descriptor does not show those.
bool X11Link::HasQueuedEvents() const { return XEventsQueued(display, QueuedAlready) > 0; }

void X11Link::FlushConnection(Display* display) {
    if (display == flushedDisplay && XNextRequest(display) == nextAfterFlush) return;
    XFlush(display);
    flushedDisplay = display;
    nextAfterFlush = XNextRequest(display);
}

void X11Link::Sync() const { XSync(display, False); }

void X11Link::SendRequestsWithoutReplies(Display* display, unsigned long firstRequest) {
    // Xlib's own sending, as its extensions use it: XFlush would read the connection after.
    LockDisplay(display);
    _XSend(display, nullptr, 0);
    UnlockDisplay(display);
    if (display == flushedDisplay && firstRequest == nextAfterFlush)
        nextAfterFlush = XNextRequest(display);
}

void X11Link::WatchConnection() {
    XSetIOErrorHandler(OnConnectionLost);
    auto* previous = XSetErrorHandler(OnError);
    if (previous != OnError) previousErrorHandler = previous;
}

unsigned long X11Link::AdoptWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    const std::lock_guard<std::mutex> guard(OursLock());
    OurWindows().insert(info.info.x11.window);
    return info.info.x11.window;
}

void X11Link::NoteWindowLost() {
    const std::lock_guard<std::mutex> guard(OursLock());
    windowLost = true;
}

unsigned long X11Link::DestroyedWindow(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != DestroyNotify) return 0;
    return message.msg.x11.event.xdestroywindow.window;
}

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

}  // namespace

bool X11Link::HasWindowManager(SDL_Window* window) {
    const auto x = X11WindowOf(window);
    if (!x) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(x->display, DefaultRootWindow(x->display),
                           XInternAtom(x->display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &left, &data) == Success &&
        type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
}

void X11Link::GiveKeyboard(SDL_Window* window) {
    const auto x = X11WindowOf(window);
    if (!x) return;
    XWindowAttributes attributes;
    // Focus on a window that is not viewable is an error.
    if (!XGetWindowAttributes(x->display, x->window, &attributes) ||
        attributes.map_state != IsViewable) {
        return;
    }
    XSetInputFocus(x->display, x->window, RevertToParent, CurrentTime);
    XFlush(x->display);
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
