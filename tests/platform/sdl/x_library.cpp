// Run-time loading of the Xlib and XTest functions; see x_library.h.
#include "tests/platform/sdl/x_library.h"

#include <dlfcn.h>

#include <optional>

namespace testing_display {
namespace {

// Opens libX11 and libXtst and fills a table of function pointers by symbol name. Resolve takes
// the pointer type from the field it fills, so name and field must belong together: the compiler
// cannot check the string. Load hands out a table only when it is complete, and LoadXLibrary keeps
// that one result for all callers.
template <class Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<XLibrary> Load() {
    // Never closed: the functions are used until the program ends.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11 || !xtst) return std::nullopt;
    XLibrary x{};
    // The chain stops at the first missing name and leaves the later fields null; the check below
    // then drops the whole table.
    const bool complete =
        Resolve(x11, "XOpenDisplay", x.openDisplay) && Resolve(x11, "XCloseDisplay", x.closeDisplay) &&
        Resolve(x11, "XFree", x.free) && Resolve(x11, "XFetchName", x.fetchName) &&
        Resolve(x11, "XQueryTree", x.queryTree) && Resolve(x11, "XGetWindowAttributes", x.getWindowAttributes) &&
        Resolve(x11, "XTranslateCoordinates", x.translateCoordinates) && Resolve(x11, "XSync", x.sync) &&
        Resolve(x11, "XSetInputFocus", x.setInputFocus) && Resolve(x11, "XGetImage", x.getImage) &&
        Resolve(x11, "XInternAtom", x.internAtom) && Resolve(x11, "XSendEvent", x.sendEvent) &&
        Resolve(x11, "XKeysymToKeycode", x.keysymToKeycode) && Resolve(x11, "XStringToKeysym", x.stringToKeysym) &&
        Resolve(xtst, "XTestFakeMotionEvent", x.fakeMotionEvent) &&
        Resolve(xtst, "XTestFakeButtonEvent", x.fakeButtonEvent) && Resolve(xtst, "XTestFakeKeyEvent", x.fakeKeyEvent);
    if (!complete) return std::nullopt;
    return x;
}

}  // namespace

const XLibrary* LoadXLibrary() {
    // Initialised once, on the first call. A failure is kept too, so later calls return null
    // without trying again.
    static const std::optional<XLibrary> library = Load();
    return library ? &*library : nullptr;
}

}  // namespace testing_display
