// The test's X connection; see x_seat.h.
#include "tests/support/x_seat.h"

#include <X11/Xatom.h>

#include <thread>

#include "tests/support/x_library.h"

namespace testing_display {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto POLL_PERIOD = std::chrono::milliseconds(20);

// Needs no null check, since Connect gives out no seat when the library cannot be loaded.
const XLibrary& X() { return *LoadXLibrary(); }

// Xlib's own handler ends the program on a protocol error. With this one the failing call returns,
// and its result tells the caller.
int IgnoreXError(::Display*, XErrorEvent*) { return 0; }

// Xlib's memory has to go back through XFree, not delete. As a deleter it also covers the early
// returns.
struct XFreeDeleter {
    void operator()(void* memory) const {
        if (memory) X().free(memory);
    }
};

// Tries the older WM_NAME first and then the UTF-8 _NET_WM_NAME; a match in either is enough.
bool HasName(::Display* connection, Window window, const std::string& title) {
    char* name = nullptr;
    if (X().fetchName(connection, window, &name) && name) {
        const std::unique_ptr<char, XFreeDeleter> owned(name);
        if (title == name) return true;
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    const Atom netName = X().internAtom(connection, "_NET_WM_NAME", False);
    const Atom utf8 = X().internAtom(connection, "UTF8_STRING", False);
    // The length counts 32-bit units, so at most 1024 bytes of the title are read, and a longer
    // title does not match.
    if (X().getWindowProperty(connection, window, netName, 0, 256, False, utf8, &type, &format,
                              &count, &remaining, &value) != Success) {
        return false;
    }
    const std::unique_ptr<unsigned char, XFreeDeleter> owned(value);
    // A missing property also returns Success, but with format 0 and no value. The string is built
    // from count, not from a closing zero.
    return value && format == 8 && std::string(reinterpret_cast<char*>(value), count) == title;
}

// IsViewable asks more than being mapped: every ancestor must be mapped too, so a window inside a
// hidden frame does not count.
bool IsViewableWindow(::Display* connection, Window window) {
    XWindowAttributes attributes;
    return X().getWindowAttributes(connection, window, &attributes) &&
           attributes.map_state == IsViewable;
}

// A window that vanished since it was listed makes the query fail and counts as having no
// children, so a search goes on past it.
std::vector<Window> Children(::Display* connection, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!X().queryTree(connection, window, &root, &parent, &children, &count)) return {};
    const std::unique_ptr<Window, XFreeDeleter> owned(children);
    return std::vector<Window>(children, children + count);
}

// Every window of the tree below window named title, in tree order; only viewable ones when
// asked.
void Search(::Display* connection, Window window, const std::string& title, bool shownOnly,
            std::vector<XWindowId>& found) {
    // A window is tested before its children, so an outer window comes ahead of one with the same
    // title inside it.
    if (HasName(connection, window, title) && (!shownOnly || IsViewableWindow(connection, window)))
        found.push_back(window);
    for (const Window child : Children(connection, window))
        Search(connection, child, title, shownOnly, found);
}

}  // namespace

std::unique_ptr<XSeat> XSeat::Connect(const std::string& displayName, XErrors errors) {
    if (!LoadXLibrary()) return nullptr;
    ::Display* connection = X().openDisplay(displayName.c_str());
    if (!connection) return nullptr;
    // The handler belongs to the whole process, not to this connection, and stays in place after
    // the seat is gone.
    if (errors == XErrors::Ignored) X().setErrorHandler(IgnoreXError);
    // The seat owns the connection from here on; its destructor closes it.
    return std::make_unique<XSeat>(connection);
}

XSeat::~XSeat() { X().closeDisplay(connection); }

int XSeat::ScreenWidth() const { return DisplayWidth(connection, DefaultScreen(connection)); }
int XSeat::ScreenHeight() const { return DisplayHeight(connection, DefaultScreen(connection)); }

// Finds hidden windows too, unlike ShownWindowsNamed, and gives the first in tree order.
std::optional<XWindowId> XSeat::FindWindowByName(const std::string& title) {
    std::vector<XWindowId> found;
    Search(connection, DefaultRootWindow(connection), title, false, found);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<XWindowId> XSeat::ShownWindowsNamed(const std::string& title) {
    // Sends what is still queued and waits until the server has handled it, so the search sees the
    // effect of earlier requests.
    X().sync(connection, False);
    std::vector<XWindowId> found;
    Search(connection, DefaultRootWindow(connection), title, true, found);
    return found;
}

std::optional<XWindowId> XSeat::WaitForWindow(const std::string& title,
                                              std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        // Looks before it checks the time, so a limit of 0 still looks once and a window that came
        // during the last sleep is found.
        if (const auto shown = ShownWindowsNamed(title); !shown.empty()) return shown.front();
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(POLL_PERIOD);
    }
}

bool XSeat::WaitUntilNoWindow(const std::string& title, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        // A window that is merely hidden counts as gone, because only viewable ones are listed.
        if (ShownWindowsNamed(title).empty()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(POLL_PERIOD);
    }
}

std::optional<XWindowPlace> XSeat::PlaceOf(XWindowId window) {
    XWindowAttributes attributes;
    if (!X().getWindowAttributes(connection, window, &attributes)) return std::nullopt;
    int screenX = 0;
    int screenY = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame. Translating the window's own (0, 0) to the root gives the place on the screen in
    // either case.
    if (!X().translateCoordinates(connection, window, DefaultRootWindow(connection), 0, 0, &screenX,
                                  &screenY, &child)) {
        return std::nullopt;
    }
    return XWindowPlace{screenX, screenY, attributes.width, attributes.height};
}

bool XSeat::IsShown(XWindowId window) { return IsViewableWindow(connection, window); }

std::optional<std::size_t> XSeat::StackingPosition(XWindowId window) {
    // XQueryTree lists the children bottom first.
    const std::vector<Window> topLevel = Children(connection, DefaultRootWindow(connection));
    // Index 0 is the bottom, so of two windows the one with the higher index is on top. Only
    // direct children of the root are found; a window inside a frame gives nullopt.
    for (std::size_t index = 0; index < topLevel.size(); ++index) {
        if (topLevel[index] == window) return index;
    }
    return std::nullopt;
}

std::uint32_t XSeat::PixelAt(int screenX, int screenY) {
    X().sync(connection, False);
    // An image of the root includes the windows shown over it, so this is the colour of whatever
    // is on top at that point.
    XImage* image = X().getImage(connection, DefaultRootWindow(connection), screenX, screenY, 1, 1,
                                 AllPlanes, ZPixmap);
    if (!image) return 0xFF000000;  // no colour of the screen has the top byte set
    const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
    // XGetPixel and XDestroyImage are macros that call through the image's own function pointers,
    // which is why XLibrary has no entry for them.
    XDestroyImage(image);
    return pixel;
}

std::optional<WindowPicture> XSeat::Capture(XWindowId window) {
    X().sync(connection, False);
    XWindowAttributes attributes;
    if (!X().getWindowAttributes(connection, window, &attributes) ||
        attributes.map_state != IsViewable) {
        return std::nullopt;
    }
    // The server refuses this for a window that is not viewable or reaches beyond the screen.
    // Other windows lying over this one show up in the image.
    XImage* image = X().getImage(connection, window, 0, 0, static_cast<unsigned>(attributes.width),
                                 static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    WindowPicture picture{attributes.width, attributes.height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    // The screen is 24-bit true colour with red in the high byte, as Xvfb's default visual is.
    for (int y = 0; y < picture.height; ++y) {
        // Row by row from the top, the order in which WindowPicture::At computes its index.
        for (int x = 0; x < picture.width; ++x) {
            picture.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        }
    }
    XDestroyImage(image);
    return picture;
}

void XSeat::MovePointer(int screenX, int screenY) {
    // Screen -1 stands for the one the pointer is on.
    X().fakeMotionEvent(connection, -1, screenX, screenY, CurrentTime);
    X().sync(connection, False);
}

void XSeat::Click(int screenX, int screenY, unsigned button) {
    // A button event carries no position of its own and lands where the pointer is, so the move
    // comes first.
    MovePointer(screenX, screenY);
    X().fakeButtonEvent(connection, button, True, CurrentTime);
    X().sync(connection, False);
    // A person's click lasts a moment; the program sees the press before the release.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    X().fakeButtonEvent(connection, button, False, CurrentTime);
    X().sync(connection, False);
}

void XSeat::PressKey(const std::string& keysymName, bool shift) {
    // The server takes key codes, not characters, so names such as "Return" or "a" go through the
    // keysym to the key that bears it.
    const KeyCode shiftKey = X().keysymToKeycode(connection, X().stringToKeysym("Shift_L"));
    const KeyCode key = X().keysymToKeycode(connection, X().stringToKeysym(keysymName.c_str()));
    // Shift goes down before the key and up after it, since the modifiers held at the key press
    // decide what is typed.
    if (shift) X().fakeKeyEvent(connection, shiftKey, True, CurrentTime);
    X().fakeKeyEvent(connection, key, True, CurrentTime);
    X().fakeKeyEvent(connection, key, False, CurrentTime);
    if (shift) X().fakeKeyEvent(connection, shiftKey, False, CurrentTime);
    X().sync(connection, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void XSeat::Type(const std::string& text) {
    // Each character serves as a keysym name, as letters and digits can: "a7" presses the keys a
    // and 7, without shift.
    for (const char character : text) PressKey(std::string(1, character));
}

void XSeat::Focus(XWindowId window) {
    // The server accepts only a viewable window here. Should it be hidden later, the focus passes
    // to its parent.
    X().setInputFocus(connection, window, RevertToParent, CurrentTime);
    X().sync(connection, False);
}

std::optional<XWindowId> XSeat::FocusedWindow() {
    Window focused = 0;
    int revert = 0;
    X().getInputFocus(connection, &focused, &revert);
    // None and PointerRoot are special values, not windows: no focus at all, or focus that follows
    // the pointer.
    if (focused == None || focused == PointerRoot) return std::nullopt;
    return focused;
}

bool XSeat::WindowManagerRuns() {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // Success alone proves nothing, as a missing property returns it too; the type and the single
    // item show that the property is there.
    const bool runs =
        X().getWindowProperty(connection, DefaultRootWindow(connection),
                              X().internAtom(connection, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                              False, XA_WINDOW, &type, &format, &count, &left, &data) == Success &&
        type == XA_WINDOW && count == 1;
    if (data) X().free(data);
    return runs;
}

// Maps a small probe window and waits until its parent is no longer the root, which shows that a
// window manager has put a frame around it. Under a manager that adds no frames this runs to the
// limit and gives false.
bool XSeat::WaitUntilManaging(std::chrono::milliseconds limit) {
    const Window root = DefaultRootWindow(connection);
    const Window probe = X().createSimpleWindow(connection, root, 0, 0, 10, 10, 0, 0, 0);
    X().mapRaised(connection, probe);
    X().sync(connection, False);
    const auto deadline = Clock::now() + limit;
    bool framed = false;
    while (!framed && Clock::now() < deadline) {
        Window treeRoot = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (X().queryTree(connection, probe, &treeRoot, &parent, &children, &count)) {
            const std::unique_ptr<Window, XFreeDeleter> owned(children);
            // Reached only when the query worked, so a failed one cannot pass for a frame by
            // leaving parent at 0.
            framed = parent != root;
        }
        if (!framed) std::this_thread::sleep_for(POLL_PERIOD);
    }
    // Done after success and timeout alike, so the probe never outlasts the call.
    X().destroyWindow(connection, probe);
    X().sync(connection, False);
    return framed;
}

XWindowId XSeat::TransientFor(XWindowId window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    XWindowId owner = 0;
    if (X().getWindowProperty(connection, window, XA_WM_TRANSIENT_FOR, 0, 1, False, XA_WINDOW,
                              &type, &format, &count, &left, &data) == Success &&
        type == XA_WINDOW && count == 1) {
        // Xlib hands out 32-bit items as an array of long, the width of Window, even where long
        // has 64 bits. Without the property owner stays 0.
        owner = reinterpret_cast<const Window*>(data)[0];
    }
    if (data) X().free(data);
    return owner;
}

std::vector<std::string> XSeat::AtomNames(XWindowId window, const std::string& property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> names;
    // Reads at most 32 atoms. A property that is missing or of another type gives an empty list.
    if (X().getWindowProperty(connection, window,
                              X().internAtom(connection, property.c_str(), False), 0, 32, False,
                              XA_ATOM, &type, &format, &count, &left, &data) == Success &&
        type == XA_ATOM) {
        for (unsigned long index = 0; index < count; ++index) {
            char* name = X().getAtomName(connection, reinterpret_cast<const Atom*>(data)[index]);
            if (name) {
                // Copies the name, because Xlib's own string is freed on the next line.
                names.emplace_back(name);
                X().free(name);
            }
        }
    }
    if (data) X().free(data);
    return names;
}

// Asks the program to close the window, as a window manager's close button does. The program
// decides, so the window may still be there on return.
void XSeat::RequestClose(XWindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = X().internAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(X().internAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    X().sendEvent(connection, window, False, NoEventMask, &event);
    X().sync(connection, False);
}

XWindowId XSeat::PutCover(const XWindowPlace& place, std::uint32_t colour) {
    // The colour is the window's background, which the server paints itself, so the cover needs no
    // drawing and no handling of events.
    const Window cover = X().createSimpleWindow(connection, DefaultRootWindow(connection), place.x,
                                                place.y, static_cast<unsigned>(place.width),
                                                static_cast<unsigned>(place.height), 0, 0, colour);
    XSetWindowAttributes attributes;
    // Has to be set before the window is mapped; otherwise a window manager could frame or move
    // the cover.
    attributes.override_redirect = True;
    X().changeWindowAttributes(connection, cover, CWOverrideRedirect, &attributes);
    X().mapRaised(connection, cover);
    X().sync(connection, False);
    return cover;
}

void XSeat::RemoveCover(XWindowId cover) { DestroyWindow(cover); }

void XSeat::DestroyWindow(XWindowId window) {
    X().destroyWindow(connection, window);
    X().sync(connection, False);
}

void XSeat::SetResources(const std::string& resources) {
    // Replaces all resources of the screen instead of adding to them. Xlib reads the property when
    // a connection opens, so set it before the program under test starts.
    X().changeProperty(connection, DefaultRootWindow(connection),
                       X().internAtom(connection, "RESOURCE_MANAGER", False), XA_STRING, 8,
                       PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                       static_cast<int>(resources.size()));
    X().sync(connection, False);
}

}  // namespace testing_display
