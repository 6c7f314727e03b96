// The few Xlib and XTest functions the real-window tests call, loaded from libX11 and libXtst at
// run time: the test program links only the layers it tests, and SDL itself loads X11 the same
// way, so nothing here needs the X libraries at link time. Only x_seat.cpp includes it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <dlfcn.h>

#include <optional>

namespace testing_display {

struct XLibrary {
    decltype(&::XOpenDisplay) openDisplay;
    decltype(&::XCloseDisplay) closeDisplay;
    decltype(&::XFree) free;
    decltype(&::XFetchName) fetchName;
    decltype(&::XGetWindowProperty) getWindowProperty;
    decltype(&::XSetErrorHandler) setErrorHandler;
    decltype(&::XChangeWindowAttributes) changeWindowAttributes;
    decltype(&::XQueryTree) queryTree;
    decltype(&::XGetWindowAttributes) getWindowAttributes;
    decltype(&::XTranslateCoordinates) translateCoordinates;
    decltype(&::XSync) sync;
    decltype(&::XSetInputFocus) setInputFocus;
    decltype(&::XGetImage) getImage;
    decltype(&::XInternAtom) internAtom;
    decltype(&::XSendEvent) sendEvent;
    decltype(&::XKeysymToKeycode) keysymToKeycode;
    decltype(&::XStringToKeysym) stringToKeysym;
    decltype(&::XCreateSimpleWindow) createSimpleWindow;
    decltype(&::XMapRaised) mapRaised;
    decltype(&::XDestroyWindow) destroyWindow;
    decltype(&::XChangeProperty) changeProperty;
    decltype(&::XGetInputFocus) getInputFocus;
    decltype(&::XGetAtomName) getAtomName;
    decltype(&::XTestFakeMotionEvent) fakeMotionEvent;
    decltype(&::XTestFakeButtonEvent) fakeButtonEvent;
    decltype(&::XTestFakeKeyEvent) fakeKeyEvent;
};

// Loaded on first use and kept; null when a library or a function is missing.
namespace detail {

template <class Function>
inline bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

inline std::optional<XLibrary> Load() {
    // Never closed: the functions are used until the program ends.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11 || !xtst) return std::nullopt;
    XLibrary x{};
    const bool complete =
        Resolve(x11, "XOpenDisplay", x.openDisplay) &&
        Resolve(x11, "XCloseDisplay", x.closeDisplay) && Resolve(x11, "XFree", x.free) &&
        Resolve(x11, "XFetchName", x.fetchName) &&
        Resolve(x11, "XGetWindowProperty", x.getWindowProperty) &&
        Resolve(x11, "XSetErrorHandler", x.setErrorHandler) &&
        Resolve(x11, "XChangeWindowAttributes", x.changeWindowAttributes) &&
        Resolve(x11, "XQueryTree", x.queryTree) &&
        Resolve(x11, "XGetWindowAttributes", x.getWindowAttributes) &&
        Resolve(x11, "XTranslateCoordinates", x.translateCoordinates) &&
        Resolve(x11, "XSync", x.sync) && Resolve(x11, "XSetInputFocus", x.setInputFocus) &&
        Resolve(x11, "XGetImage", x.getImage) && Resolve(x11, "XInternAtom", x.internAtom) &&
        Resolve(x11, "XSendEvent", x.sendEvent) &&
        Resolve(x11, "XKeysymToKeycode", x.keysymToKeycode) &&
        Resolve(x11, "XStringToKeysym", x.stringToKeysym) &&
        Resolve(x11, "XCreateSimpleWindow", x.createSimpleWindow) &&
        Resolve(x11, "XMapRaised", x.mapRaised) &&
        Resolve(x11, "XDestroyWindow", x.destroyWindow) &&
        Resolve(x11, "XChangeProperty", x.changeProperty) &&
        Resolve(x11, "XGetInputFocus", x.getInputFocus) &&
        Resolve(x11, "XGetAtomName", x.getAtomName) &&
        Resolve(xtst, "XTestFakeMotionEvent", x.fakeMotionEvent) &&
        Resolve(xtst, "XTestFakeButtonEvent", x.fakeButtonEvent) &&
        Resolve(xtst, "XTestFakeKeyEvent", x.fakeKeyEvent);
    if (!complete) return std::nullopt;
    return x;
}

}  // namespace detail

inline const XLibrary* LoadXLibrary() {
    static const std::optional<XLibrary> library = detail::Load();
    return library ? &*library : nullptr;
}

}  // namespace testing_display
