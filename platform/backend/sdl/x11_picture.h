// A window's picture sent to the X server directly, for an SDL window on X11: each present is one
// request for the changed block, flushed and not waited for, through memory shared with the
// server where it offers that (x11_shared_image.h), else as a PutImage of the pixels. SDL's own
// window update puts the whole change through shared memory and then waits for the server's reply
// on every call, which makes a second sleep and wake of every animation tick. Leans on Xlib and
// on SDL only to find the window; knows nothing of the program's windows or of scaling.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/raster/surface.h"

struct _XDisplay;
struct _XGC;

namespace platform {

class X11Link;
class X11SharedImage;

class X11Picture {
    struct ConstructionKey {};

public:
    // Null when the window is not on the link's connection or its pixels are not 32 bits of
    // 0x00RRGGBB, as our own are; SDL then converts and sends them. link must outlive the picture.
    static std::unique_ptr<X11Picture> For(SDL_Window* window, X11Link& link);

    X11Picture(ConstructionKey, X11Link& link, unsigned long window, int depth);
    ~X11Picture();
    X11Picture(const X11Picture&) = delete;
    X11Picture& operator=(const X11Picture&) = delete;

    // Sends a block of width x height pixels, whose rows lie stride pixels apart from first on,
    // to (x, y) of the window, and sends it at once without waiting for the server: the request
    // is out on the connection when this returns.
    void Put(const Pixel* first, int stride, int width, int height, int x, int y);

private:
    void PutImage(const Pixel* first, int stride, int width, int height, int x, int y);

    X11Link& link;
    _XDisplay* display;
    unsigned long window;
    int depth;
    _XGC* context;
    // Null where the server shares no memory with us; before the context is freed, it goes.
    std::unique_ptr<X11SharedImage> shared;
};

}  // namespace platform
