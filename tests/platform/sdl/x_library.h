// The few Xlib and XTest functions the real-window tests call, loaded from libX11 and libXtst at
// run time: the test program links only the layers it tests, and SDL itself loads X11 the same
// way, so nothing here needs the X libraries at link time.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace testing_display {

struct XLibrary {
    decltype(&::XOpenDisplay) openDisplay;
    decltype(&::XCloseDisplay) closeDisplay;
    decltype(&::XFree) free;
    decltype(&::XFetchName) fetchName;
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
    decltype(&::XTestFakeMotionEvent) fakeMotionEvent;
    decltype(&::XTestFakeButtonEvent) fakeButtonEvent;
    decltype(&::XTestFakeKeyEvent) fakeKeyEvent;
};

// Loaded on first use and kept; null when a library or a function is missing.
const XLibrary* LoadXLibrary();

}  // namespace testing_display
