// The X connection under SDL's windows; see x11_link.h.
#include "platform/backend/sdl/x11_link.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "platform/kernel/abrupt_exit.h"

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
