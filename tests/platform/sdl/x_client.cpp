// The test's X connection; see x_client.h.
#include "tests/platform/sdl/x_client.h"

#include "tests/platform/sdl/x_library.h"

namespace testing_display {
namespace {

// Acts on an X server through the function table of LoadXLibrary: it searches the window tree,
// sends input and close requests, and reads pixels back. Connect has to succeed first, because it
// is the place where a null table is caught; X() dereferences without a check. The methods that
// change something end with XSync, so the server has processed the requests on return, but the
// program that receives the events may not have handled them yet.
const XLibrary& X() { return *LoadXLibrary(); }

// Memory that Xlib allocated has to go back through XFree, not delete.
struct XFreeDeleter {
    void operator()(void* memory) const { X().free(memory); }
};

// Depth first, the window itself before its children, and the first exact match wins. A window
// whose tree query fails counts as no match, and the search goes on with its siblings.
std::optional<XWindowId> SearchByName(::Display* connection, Window window,
                                      const std::string& title) {
    char* name = nullptr;
    if (X().fetchName(connection, window, &name) && name) {
        const std::unique_ptr<char, XFreeDeleter> owned(name);
        if (title == name) return window;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!X().queryTree(connection, window, &root, &parent, &children, &count)) return std::nullopt;
    // A window without children gives a null list and a count of 0; unique_ptr then frees nothing
    // and the loop does not run.
    const std::unique_ptr<Window, XFreeDeleter> owned(children);
    for (unsigned index = 0; index < count; ++index) {
        if (auto found = SearchByName(connection, children[index], title)) return found;
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<XClient> XClient::Connect(const std::string& displayName) {
    if (!LoadXLibrary()) return nullptr;
    ::Display* connection = X().openDisplay(displayName.c_str());
    if (!connection) return nullptr;
    // The XClient owns the connection from here and closes it in its destructor.
    return std::make_unique<XClient>(connection);
}

XClient::~XClient() { X().closeDisplay(connection); }

std::optional<XWindowId> XClient::FindWindowByName(const std::string& title) {
    return SearchByName(connection, DefaultRootWindow(connection), title);
}

std::optional<XWindowPlace> XClient::PlaceOf(XWindowId window) {
    XWindowAttributes attributes;
    if (!X().getWindowAttributes(connection, window, &attributes)) return std::nullopt;
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame, so the window's own corner (0, 0) is translated to root pixels instead.
    X().translateCoordinates(connection, window, DefaultRootWindow(connection), 0, 0, &rootX,
                             &rootY, &child);
    return XWindowPlace{rootX, rootY, attributes.width, attributes.height};
}

bool XClient::IsShown(XWindowId window) {
    XWindowAttributes attributes;
    return X().getWindowAttributes(connection, window, &attributes) &&
           attributes.map_state == IsViewable;
}

void XClient::MovePointer(int rootX, int rootY) {
    // Screen -1 means the screen the pointer is on now.
    X().fakeMotionEvent(connection, -1, rootX, rootY, CurrentTime);
    X().sync(connection, False);
}

void XClient::Click(int rootX, int rootY, unsigned button) {
    // A fake button event carries no position; it happens wherever the pointer is, so the move
    // comes first.
    MovePointer(rootX, rootY);
    X().fakeButtonEvent(connection, button, True, CurrentTime);
    X().fakeButtonEvent(connection, button, False, CurrentTime);
    X().sync(connection, False);
}

void XClient::PressKey(const std::string& keysymName, bool shift) {
    const KeyCode shiftKey = X().keysymToKeycode(connection, X().stringToKeysym("Shift_L"));
    const KeyCode key = X().keysymToKeycode(connection, X().stringToKeysym(keysymName.c_str()));
    // The key code names a physical key only, so "A" without shift types "a". Shift has to go down
    // before the key and come up after it.
    if (shift) X().fakeKeyEvent(connection, shiftKey, True, CurrentTime);
    X().fakeKeyEvent(connection, key, True, CurrentTime);
    X().fakeKeyEvent(connection, key, False, CurrentTime);
    if (shift) X().fakeKeyEvent(connection, shiftKey, False, CurrentTime);
    X().sync(connection, False);
}

void XClient::Focus(XWindowId window) {
    X().setInputFocus(connection, window, RevertToParent, CurrentTime);
    X().sync(connection, False);
}

std::uint32_t XClient::PixelAt(int rootX, int rootY) {
    X().sync(connection, False);
    XImage* image = X().getImage(connection, DefaultRootWindow(connection), rootX, rootY, 1, 1,
                                 AllPlanes, ZPixmap);
    if (!image) return 0xFF000000;  // no colour of the screen has the top byte set
    // The mask keeps the top byte zero, so a real pixel can't equal the failure value above.
    const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return pixel;
}

void XClient::RequestClose(XWindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = X().internAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(X().internAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window.
    X().sendEvent(connection, window, False, NoEventMask, &event);
    X().sync(connection, False);
}

XWindowId XClient::Cover(int rootX, int rootY, int width, int height, std::uint32_t colour) {
    const Window root = DefaultRootWindow(connection);
    // The colour is the window's background, so the server paints it without any drawing here. The
    // window lasts until Uncover or until the connection closes.
    const Window window =
        X().createSimpleWindow(connection, root, rootX, rootY, static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 0, 0, colour);
    X().mapRaised(connection, window);
    X().sync(connection, False);
    return window;
}

void XClient::Uncover(XWindowId window) {
    X().destroyWindow(connection, window);
    X().sync(connection, False);
}

}  // namespace testing_display
