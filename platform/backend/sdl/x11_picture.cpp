// A window's picture sent to the X server directly; see x11_picture.h.
#include "platform/backend/sdl/x11_picture.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>

#include "platform/backend/sdl/x11_link.h"
#include "platform/backend/sdl/x11_shared_image.h"

namespace platform {
namespace {

constexpr unsigned long RED_MASK = 0xff0000;
constexpr unsigned long GREEN_MASK = 0x00ff00;
constexpr unsigned long BLUE_MASK = 0x0000ff;

// Whether pixels of depth are sent as 32 bits each on this connection.
bool HasWholeWordPixels(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    if (!formats) return false;
    bool found = false;
    for (int index = 0; index < count; ++index) {
        if (formats[index].depth == depth) found = formats[index].bits_per_pixel == 32;
    }
    XFree(formats);
    return found;
}

}  // namespace

std::unique_ptr<X11Picture> X11Picture::For(SDL_Window* window, X11Link& link) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display != link.Connection()) {
        return nullptr;
    }
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return nullptr;
    const Visual* visual = attributes.visual;
    // Direct colour as true colour, as SDL takes it: the pixel values are the same, and Xvfb's
    // default visual is direct.
    const bool masked = visual && (visual->c_class == TrueColor || visual->c_class == DirectColor);
    if (!masked || visual->red_mask != RED_MASK || visual->green_mask != GREEN_MASK ||
        visual->blue_mask != BLUE_MASK || !HasWholeWordPixels(display, attributes.depth)) {
        return nullptr;
    }
    auto picture = std::make_unique<X11Picture>(ConstructionKey{}, link, info.info.x11.window,
                                                attributes.depth);
    picture->shared = X11SharedImage::Make(link, attributes.visual, attributes.depth,
                                           attributes.width, attributes.height);
    return picture;
}

X11Picture::X11Picture(ConstructionKey, X11Link& link, unsigned long window, int depth)
    : link(link), display(link.Connection()), window(window), depth(depth) {
    XGCValues values{};
    values.graphics_exposures = False;
    context = XCreateGC(display, window, GCGraphicsExposures, &values);
}

X11Picture::~X11Picture() {
    shared.reset();
    XFreeGC(display, context);
}

void X11Picture::Put(const Pixel* first, int stride, int width, int height, int x, int y) {
    if (width <= 0 || height <= 0) return;
    // A window grown past its shared image gets a larger one; should that fail, the pixels go
    // down the connection from then on.
    if (shared && (x + width > shared->Width() || y + height > shared->Height())) {
        shared = shared->Grown(std::max(x + width, shared->Width()),
                               std::max(y + height, shared->Height()));
    }
    const unsigned long firstRequest = XNextRequest(display);
    if (shared) {
        shared->Put(window, context, first, stride, width, height, x, y);
    } else {
        PutImage(first, stride, width, height, x, y);
    }
    link.SendRequestsWithoutReplies(firstRequest);
}

void X11Picture::PutImage(const Pixel* first, int stride, int width, int height, int x, int y) {
    // Our pixels as they lie in memory; Xlib swaps them itself for a server of the other order.
    const int order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    // Xlib only reads an image it puts.
    image.data = const_cast<char*>(reinterpret_cast<const char*>(first));
    image.byte_order = order;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = order;
    image.bitmap_pad = 32;
    image.depth = depth;
    image.bytes_per_line = stride * static_cast<int>(sizeof(Pixel));
    image.bits_per_pixel = 32;
    image.red_mask = RED_MASK;
    image.green_mask = GREEN_MASK;
    image.blue_mask = BLUE_MASK;
    if (!XInitImage(&image)) return;
    XPutImage(display, window, context, &image, 0, 0, x, y, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
}

}  // namespace platform
