// Where the X errors of the process go; see x11_errors.h.
#include "platform/backend/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <errno.h>

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/kernel/abrupt_exit.h"

namespace platform {
namespace {

// The one X11Errors alive, for Xlib's handlers, which are given no pointer of their own.
X11Errors* current = nullptr;

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using ConnectionHandler = int (*)(Display*);

}  // namespace

struct X11ErrorHandlers {
    static int OnError(Display* display, XErrorEvent* error) {
        if (current &&
            current->Expected(display, error->serial, error->error_code, error->resourceid)) {
            return 0;
        }
        char text[160] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "%s: the X server refused request %d.%d (%s); carrying on\n",
                     program_invocation_short_name, error->request_code, error->minor_code, text);
        return 0;
    }

    // Through Xlib's exit() the exit-time destruction would wait on the dead connection for ever.
    [[noreturn]] static int OnConnectionLost(Display*) {
        ExitAbruptly(1, "lost the connection to the display");
    }
};

X11Errors::X11Errors() {
    assert(!current && "Xlib's handlers are process-wide: one X11Errors at a time");
    current = this;
    previousErrorHandler =
        reinterpret_cast<AnyHandler>(XSetErrorHandler(X11ErrorHandlers::OnError));
    previousConnectionHandler =
        reinterpret_cast<AnyHandler>(XSetIOErrorHandler(X11ErrorHandlers::OnConnectionLost));
}

X11Errors::~X11Errors() {
    XSetErrorHandler(reinterpret_cast<ErrorHandler>(previousErrorHandler));
    XSetIOErrorHandler(reinterpret_cast<ConnectionHandler>(previousConnectionHandler));
    current = nullptr;
}

void X11Errors::TakeOverFromSdl() { XSetErrorHandler(X11ErrorHandlers::OnError); }

void X11Errors::Adopt(unsigned long window) {
    const std::lock_guard<std::mutex> guard(lock);
    ourWindows.insert(window);
}

void X11Errors::NoteWindowLost() {
    const std::lock_guard<std::mutex> guard(lock);
    windowLost = true;
}

bool X11Errors::Expected(Display* display, unsigned long serial, unsigned char code,
                         unsigned long resource) {
    const std::lock_guard<std::mutex> guard(lock);
    for (auto trap = traps.rbegin(); trap != traps.rend(); ++trap) {
        if (trap->display != display || serial < trap->firstRequest) continue;
        if (!trap->error) trap->error = code;
        return true;
    }
    if (windowLost) return true;
    return (code == BadWindow || code == BadDrawable) && ourWindows.contains(resource);
}

X11ErrorTrap::X11ErrorTrap(X11Errors& errors, Display* display) : errors(errors), display(display) {
    const std::lock_guard<std::mutex> guard(errors.lock);
    errors.traps.push_back({this, display, XNextRequest(display), std::nullopt});
}

X11ErrorTrap::~X11ErrorTrap() {
    // Errors of what was sent inside may still be on their way: they are taken in first, so
    // that none of them is said as unexpected once the trap is gone.
    if (XNextRequest(display) != syncedBefore) XSync(display, False);
    const std::lock_guard<std::mutex> guard(errors.lock);
    std::erase_if(errors.traps, [this](const X11Errors::Trap& trap) { return trap.owner == this; });
}

std::optional<unsigned char> X11ErrorTrap::Failure() {
    XSync(display, False);
    syncedBefore = XNextRequest(display);
    const std::lock_guard<std::mutex> guard(errors.lock);
    const auto found =
        std::find_if(errors.traps.begin(), errors.traps.end(),
                     [this](const X11Errors::Trap& trap) { return trap.owner == this; });
    return found == errors.traps.end() ? std::nullopt : found->error;
}

}  // namespace platform
