// A window's picture in memory the X server shares with us (the MIT-SHM extension), so that a
// present hands the server the place of its pixels instead of copying them down the connection.
// Made only where the server offers the extension and can reach our memory (a server on another
// machine, or in another IPC namespace, cannot: the attach fails and there is none). The pixels
// are written in place and each put sent without waiting; the server may read a block after a
// later present wrote newer pixels there, which that present then sends again, so the screen
// always ends as the last present left it. Leans on Xlib and its shared-memory extension, and on
// the X11 link's error trap for the attach; included only by the X11 source files; knows nothing
// of SDL or the program's windows.
#pragma once

#include <memory>

// Before Xlib, whose macros (Status, Bool) would change it.
#include "platform/raster/surface.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace platform {

class X11Link;

class X11SharedImage {
    struct ConstructionKey {};

public:
    // width x height pixels of 32 bits, 0x00RRGGBB, for windows of visual and depth on the link's
    // connection; null when the server cannot share memory with us. link must outlive the image.
    static std::unique_ptr<X11SharedImage> Make(X11Link& link, ::Visual* visual, int depth,
                                                int width, int height);

    X11SharedImage(ConstructionKey, X11Link& link);
    ~X11SharedImage();
    X11SharedImage(const X11SharedImage&) = delete;
    X11SharedImage& operator=(const X11SharedImage&) = delete;

    int Width() const { return image->width; }
    int Height() const { return image->height; }
    // The same for a window grown past this image: a new image of width x height.
    std::unique_ptr<X11SharedImage> Grown(int width, int height) const {
        return Make(link, visual, image->depth, width, height);
    }
    // Copies width x height pixels, whose rows lie stride pixels apart from first on, to (x, y)
    // of the image and puts that block at (x, y) of window; the request is only queued. The block
    // must lie inside the image.
    void Put(::Window window, ::GC context, const Pixel* first, int stride, int width, int height,
             int x, int y);

private:
    X11Link& link;
    ::Display* display;
    ::Visual* visual = nullptr;
    XImage* image = nullptr;
    // Where XShmCreateImage's image and the requests find the segment: it must stay in place.
    XShmSegmentInfo segment{};
    bool mapped = false;
    bool attached = false;
};

}  // namespace platform
