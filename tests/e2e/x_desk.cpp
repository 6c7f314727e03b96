// The test's X connection; see x_desk.h.
#include "tests/e2e/x_desk.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <thread>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto POLL_PERIOD = std::chrono::milliseconds(20);

// The program's windows come and go while the test looks at them; a request about a window
// that has just gone fails with BadWindow, which must not end the test program as Xlib's
// default handler would. Every call here checks its own result instead.
int IgnoreXError(::Display*, XErrorEvent*) { return 0; }

// Lets unique_ptr own memory that Xlib allocated, which must go back through XFree rather than
// delete.
struct XFreeDeleter {
    void operator()(void* memory) const {
        if (memory) XFree(memory);
    }
};

// A title may be held in WM_NAME, in _NET_WM_NAME as UTF-8, or in both with different bytes, so a
// mismatch in the first still leads to the second.
bool HasName(::Display* connection, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(connection, window, &name) && name) {
        const std::unique_ptr<char, XFreeDeleter> owned(name);
        if (title == name) return true;
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    const Atom netName = XInternAtom(connection, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(connection, "UTF8_STRING", False);
    // The length counts 32-bit units, so 256 reads at most 1024 bytes of the title. A window
    // without the property still gives Success, but with format 0 and no value, which the last
    // line turns into false.
    if (XGetWindowProperty(connection, window, netName, 0, 256, False, utf8, &type, &format, &count,
                           &remaining, &value) != Success) {
        return false;
    }
    const std::unique_ptr<unsigned char, XFreeDeleter> owned(value);
    return value && format == 8 && std::string(reinterpret_cast<char*>(value), count) == title;
}

// IsViewable needs the window and all its ancestors mapped, so a mapped window inside an unmapped
// frame does not count.
bool IsOnScreen(::Display* connection, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(connection, window, &attributes) &&
           attributes.map_state == IsViewable;
}

// Gives the direct children in stacking order, bottom first. It is empty both for a window without
// children and for one that has gone, so callers need no separate check for a failure.
std::vector<Window> Children(::Display* connection, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(connection, window, &root, &parent, &children, &count)) return {};
    const std::unique_ptr<Window, XFreeDeleter> owned(children);
    return std::vector<Window>(children, children + count);
}

// Walks the tree depth first, adding a parent before its children. It goes below the top level
// because a window manager may put a program's window inside a frame of its own.
void Search(::Display* connection, Window window, const std::string& title,
            std::vector<XWindowId>& found) {
    if (HasName(connection, window, title) && IsOnScreen(connection, window))
        found.push_back(window);
    for (const Window child : Children(connection, window)) Search(connection, child, title, found);
}

}  // namespace

std::unique_ptr<XDesk> XDesk::Connect(const std::string& displayName) {
    ::Display* connection = XOpenDisplay(displayName.c_str());
    if (!connection) return nullptr;
    return std::make_unique<XDesk>(connection);
}

// Takes over the connection, which the destructor closes. The error handler belongs to the whole
// process, not to this connection, and stays set after the object is gone.
XDesk::XDesk(_XDisplay* connection) : connection(connection) { XSetErrorHandler(IgnoreXError); }

XDesk::~XDesk() { XCloseDisplay(connection); }

int XDesk::ScreenWidth() const { return DisplayWidth(connection, DefaultScreen(connection)); }
int XDesk::ScreenHeight() const { return DisplayHeight(connection, DefaultScreen(connection)); }

std::vector<XWindowId> XDesk::ShownWindowsNamed(const std::string& title) {
    // Waits until the server has handled the requests sent so far, so the search sees their
    // effect.
    XSync(connection, False);
    std::vector<XWindowId> found;
    Search(connection, DefaultRootWindow(connection), title, found);
    return found;
}

// Looks before it checks the time, so even a limit of zero gets one look. With a limit of 50 ms
// the looks come at about 0, 20, 40 and 60 ms, and the last one gives up. When several windows
// match, the first in the search order is returned.
std::optional<XWindowId> XDesk::WaitForWindow(const std::string& title,
                                              std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        if (const auto shown = ShownWindowsNamed(title); !shown.empty()) return shown.front();
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(POLL_PERIOD);
    }
}

bool XDesk::WaitUntilNoWindow(const std::string& title, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        if (ShownWindowsNamed(title).empty()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(POLL_PERIOD);
    }
}

std::optional<WindowPlace> XDesk::PlaceOf(XWindowId window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(connection, window, &attributes)) return std::nullopt;
    int screenX = 0;
    int screenY = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, which may be a manager's frame, so
    // the window's own corner (0, 0) is translated to root coordinates instead.
    if (!XTranslateCoordinates(connection, window, DefaultRootWindow(connection), 0, 0, &screenX,
                               &screenY, &child)) {
        return std::nullopt;
    }
    return WindowPlace{screenX, screenY, attributes.width, attributes.height};
}

// Counts from 0 at the bottom, so of two windows the one with the greater position lies above.
// Only direct children of the root are compared: a window inside a frame gives nullopt.
std::optional<std::size_t> XDesk::StackingPosition(XWindowId window) {
    // XQueryTree lists the children bottom first.
    const std::vector<Window> topLevel = Children(connection, DefaultRootWindow(connection));
    for (std::size_t index = 0; index < topLevel.size(); ++index) {
        if (topLevel[index] == window) return index;
    }
    return std::nullopt;
}

std::optional<WindowPicture> XDesk::Capture(XWindowId window) {
    XSync(connection, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(connection, window, &attributes) ||
        attributes.map_state != IsViewable) {
        return std::nullopt;
    }
    XImage* image = XGetImage(connection, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    // XGetImage can still fail after the check above, as when the window goes in between or lies
    // partly off the screen.
    if (!image) return std::nullopt;
    WindowPicture picture{attributes.width, attributes.height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    // The screen is 24-bit true colour with red in the high byte, as Xvfb's default visual is.
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Pixels are stored row by row, so (x, y) is at y * width + x: in a picture 100 wide,
            // (3, 2) is at 203. The mask keeps the 24 colour bits.
            picture.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        }
    }
    XDestroyImage(image);
    return picture;
}

void XDesk::MovePointer(int screenX, int screenY) {
    // Screen -1 means the one the pointer is already on.
    XTestFakeMotionEvent(connection, -1, screenX, screenY, CurrentTime);
    XSync(connection, False);
}

// The button events carry no position of their own, so the pointer has to be moved first.
void XDesk::Click(int screenX, int screenY) {
    MovePointer(screenX, screenY);
    XTestFakeButtonEvent(connection, 1, True, CurrentTime);
    XSync(connection, False);
    // A person's click lasts a moment; the program sees the press before the release.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    XTestFakeButtonEvent(connection, 1, False, CurrentTime);
    XSync(connection, False);
}

// Each character is used as its own keysym name, which holds for letters and digits. Other keys go
// through PressKey by name, such as "BackSpace".
void XDesk::Type(const std::string& text) {
    for (const char character : text) PressKey(std::string(1, character));
}

// A keysym becomes the keycode of the key that carries it, and no modifier is held, so the
// character must be the one the key gives without Shift. The keys go to whichever window has the
// focus.
void XDesk::PressKey(const std::string& keysymName) {
    const KeyCode key = XKeysymToKeycode(connection, XStringToKeysym(keysymName.c_str()));
    XTestFakeKeyEvent(connection, key, True, CurrentTime);
    XTestFakeKeyEvent(connection, key, False, CurrentTime);
    XSync(connection, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// The border width is 0, so the cover takes up exactly the given place. The caller keeps the
// returned id for RemoveCover; a cover left over goes when the connection is closed.
XWindowId XDesk::PutCover(const WindowPlace& place) {
    const int screen = DefaultScreen(connection);
    const Window cover =
        XCreateSimpleWindow(connection, DefaultRootWindow(connection), place.x, place.y,
                            static_cast<unsigned>(place.width), static_cast<unsigned>(place.height),
                            0, BlackPixel(connection, screen), 0x808080);
    // Placed where asked, as the program's own windows are: there is no window manager.
    XSetWindowAttributes attributes;
    // Must be set before the window is mapped, since the server consults it when handling the map
    // request.
    attributes.override_redirect = True;
    XChangeWindowAttributes(connection, cover, CWOverrideRedirect, &attributes);
    XMapRaised(connection, cover);
    XSync(connection, False);
    return cover;
}

void XDesk::RemoveCover(XWindowId cover) {
    XDestroyWindow(connection, cover);
    XSync(connection, False);
}

}  // namespace e2e
