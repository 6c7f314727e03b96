// One top-level window of the program on the SDL screen: a borderless SDL window, the last
// picture presented to it (kept at program size, so that an expose or a resize can be answered
// without asking the window system to paint), and the copy of changed areas to the screen,
// enlarged by the display's scale factor. On X11 the pixels go to the server directly (see
// x11_picture.h); elsewhere through SDL's window surface, which needs no GPU.
#pragma once

#include <memory>
#include <vector>

#include "platform/backend/sdl/sdl_handles.h"
#include "platform/backend/sdl/x11_picture.h"
#include "platform/raster/surface.h"
#include "platform/window/display.h"

namespace platform {

class SdlWindow {
public:
    // width and height in program pixels; the SDL window is scale times as large. link: the X
    // connection the window is on, which must outlive it; null when SDL is not on X11.
    SdlWindow(UniqueSdlWindow window, X11Link* link, int scale, int width, int height);

    DisplayWindowId Id() const { return SDL_GetWindowID(window.get()); }
    SDL_Window* Get() const { return window.get(); }

    // Takes changed from the window system's surface into the kept picture and shows it. A
    // surface of another size than the window's resizes the window and shows all of it.
    void Present(const Surface& surface, const Rect& changed);
    // Shows the whole kept picture again, after the screen lost it.
    void Repaint();

private:
    void Show(const Rect& area);
    void ShowThroughSdl(const Rect& area, const Pixel* first, int stride);

    UniqueSdlWindow window;
    std::unique_ptr<X11Picture> picture;  // after the window, so that it goes first
    int scale;
    Surface kept;
    bool presented = false;
    std::vector<Pixel> scaledArea;  // kept between presents to spare an allocation per frame
};

}  // namespace platform
