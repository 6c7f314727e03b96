// A top-level window on the SDL screen; see sdl_window.h.
#include "platform/backend/sdl/sdl_window.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/backend/sdl/changed_block.h"
#include "platform/backend/sdl/scaled_copy.h"

namespace platform {

SdlWindow::SdlWindow(UniqueSdlWindow window, X11Link* link, int scale, int width, int height)
    : window(std::move(window)), scale(scale), kept(width, height) {
    assert(this->window && "an SdlWindow needs a window");
    if (link) picture = X11Picture::For(this->window.get(), *link);
}

void SdlWindow::Present(const Surface& surface, const Rect& changed) {
    Rect area = changed.Intersect(surface.Bounds());
    if (surface.Width() != kept.Width() || surface.Height() != kept.Height()) {
        kept = Surface(surface.Width(), surface.Height());
        SDL_SetWindowSize(window.get(), surface.Width() * scale, surface.Height() * scale);
        area = surface.Bounds();
    } else if (presented) {
        // The kept picture is what the screen shows (a screen that loses it asks for a repaint),
        // so only what differs from it needs to go.
        area = ChangedBlock(surface, kept, area);
    }
    for (int y = area.top; y < area.bottom; ++y) {
        const auto source = surface.Row(y).subspan(area.left, area.Width());
        std::copy(source.begin(), source.end(), kept.Row(y).begin() + area.left);
    }
    presented = true;
    Show(area);
}

void SdlWindow::Repaint() {
    if (presented) Show(kept.Bounds());
}

void SdlWindow::Show(const Rect& area) {
    if (area.IsEmpty()) return;
    // At scale 1 the kept picture itself is the block to send, read in place.
    const Pixel* first = kept.Row(area.top).data() + area.left;
    int stride = kept.Width();
    if (scale != 1) {
        CopyScaled(kept, area, scale, scaledArea);
        first = scaledArea.data();
        stride = area.Width() * scale;
    }
    if (picture) {
        picture->Put(first, stride, area.Width() * scale, area.Height() * scale, area.left * scale,
                     area.top * scale);
    } else {
        ShowThroughSdl(area, first, stride);
    }
}

void SdlWindow::ShowThroughSdl(const Rect& area, const Pixel* first, int stride) {
    // The window surface is SDL's, valid until the window changes size; asking each time is how
    // SDL hands out a new one after a resize.
    SDL_Surface* screen = SDL_GetWindowSurface(window.get());
    // Without a surface (SDL out of memory) the frame is dropped: the kept picture still holds
    // it, and the next expose shows it.
    if (!screen) return;
    const int width = area.Width() * scale;
    const int height = area.Height() * scale;
    // Our pixels are 0x00RRGGBB, which is SDL's RGB888; SDL converts when the screen differs.
    // SDL only reads a surface it blits from.
    const UniqueSdlSurface source(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(first), width, height, 32, stride * static_cast<int>(sizeof(Pixel)),
        SDL_PIXELFORMAT_RGB888));
    if (!source) return;
    SDL_Rect target{area.left * scale, area.top * scale, width, height};
    // SDL_BlitSurface clips target to the screen surface, which is the rectangle to update.
    if (SDL_BlitSurface(source.get(), nullptr, screen, &target) != 0) return;
    if (target.w > 0 && target.h > 0) SDL_UpdateWindowSurfaceRects(window.get(), &target, 1);
}

}  // namespace platform
