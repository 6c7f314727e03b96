// The stacked screen and its mouse rules; see screen_compositor.h.
#include "platform/backend/web/screen_compositor.h"

#include <algorithm>
#include <cassert>

namespace platform {

// The whole screen starts out damaged, so the first Compose paints and returns all of it even with
// no window added. The initialiser reads screen.Bounds(), which works because screen is declared
// before damaged.
ScreenCompositor::ScreenCompositor(int width, int height)
    : screen(width, height, DESKTOP_COLOUR), damaged(screen.Bounds()) {}

ScreenCompositor::Entry* ScreenCompositor::Find(DisplayWindowId window) {
    // The result points into the vector, so it must not be used after an entry is added, erased or
    // moved.
    const auto found =
        std::find_if(stack.begin(), stack.end(), [&](const Entry& e) { return e.id == window; });
    return found == stack.end() ? nullptr : &*found;
}

const ScreenCompositor::Entry* ScreenCompositor::Find(DisplayWindowId window) const {
    return const_cast<ScreenCompositor*>(this)->Find(window);
}

// Damage gathers in one rectangle, so two distant changes also repaint what lies between them.
// Clipping to the screen keeps the rows Compose later writes inside the surface.
void ScreenCompositor::Damage(const Rect& screenArea) {
    damaged = damaged.Union(screenArea.Intersect(screen.Bounds()));
}

void ScreenCompositor::Add(DisplayWindowId window, const Rect& screenRect) {
    assert(!Find(window) && "a window added twice");
    // The entry starts hidden, so nothing is damaged yet. A rectangle without width or height
    // still gets a picture of at least 1 by 1 pixel.
    stack.push_back(Entry{window, screenRect, false,
                          Surface(std::max(1, screenRect.Width()), std::max(1, screenRect.Height()),
                                  MakePixel(0xFF, 0xFF, 0xFF))});
}

void ScreenCompositor::Remove(DisplayWindowId window) {
    const Entry* entry = Find(window);
    if (!entry) return;
    // Must come before the erase, which leaves entry dangling.
    if (entry->visible) Damage(entry->screenRect);
    std::erase_if(stack, [&](const Entry& e) { return e.id == window; });
    // A removed window gives up the pointer along with its button count, so the next press picks a
    // window afresh.
    if (holder == window) {
        holder.reset();
        buttonsDown = 0;
    }
}

void ScreenCompositor::SetVisible(DisplayWindowId window, bool visible) {
    Entry* entry = Find(window);
    if (!entry || entry->visible == visible) return;
    entry->visible = visible;
    Damage(entry->screenRect);
}

void ScreenCompositor::Raise(DisplayWindowId window) {
    const auto found =
        std::find_if(stack.begin(), stack.end(), [&](const Entry& e) { return e.id == window; });
    if (found == stack.end()) return;
    // Taken out whole before the erase, since erasing shifts the entries behind it; pushing it at
    // the back makes it front-most.
    Entry raised = std::move(*found);
    stack.erase(found);
    if (raised.visible) Damage(raised.screenRect);
    stack.push_back(std::move(raised));
}

void ScreenCompositor::Present(DisplayWindowId window, const Surface& surface,
                               const Rect& changed) {
    // A hidden window's picture is updated too, only without damage, so SetVisible can show it
    // later without another Present.
    Entry* entry = Find(window);
    if (!entry) return;
    Surface& picture = entry->picture;
    Rect area = changed.Intersect(surface.Bounds());
    if (picture.Width() != surface.Width() || picture.Height() != surface.Height()) {
        // The old picture's place on the screen may not all be covered by the new one.
        if (entry->visible) Damage(entry->screenRect);
        picture = surface;
        area = surface.Bounds();
    } else {
        for (int y = area.top; y < area.bottom; ++y) {
            const auto source = surface.Row(y).subspan(static_cast<std::size_t>(area.left),
                                                       static_cast<std::size_t>(area.Width()));
            std::copy(source.begin(), source.end(), picture.Row(y).begin() + area.left);
        }
    }
    // From window to screen pixels: a change at 5,5 in a window placed at 100,40 damages the
    // screen from 105,45.
    if (entry->visible) Damage(area.Offset(entry->screenRect.left, entry->screenRect.top));
}

std::optional<DisplayWindowId> ScreenCompositor::Front() const {
    for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry) {
        if (entry->visible) return entry->id;
    }
    return std::nullopt;
}

std::optional<DisplayWindowId> ScreenCompositor::WindowAt(int x, int y) const {
    for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry) {
        if (entry->visible && entry->screenRect.Contains(x, y)) return entry->id;
    }
    return std::nullopt;
}

std::optional<RoutedPointer> ScreenCompositor::RouteTo(DisplayWindowId window, int x, int y) const {
    const Entry* entry = Find(window);
    if (!entry) return std::nullopt;
    // The position may be negative or past the window's edge: with the window's left at 100, a
    // pointer at x 90 gives -10.
    return RoutedPointer{window, x - entry->screenRect.left, y - entry->screenRect.top};
}

std::optional<RoutedPointer> ScreenCompositor::RouteMove(int x, int y) const {
    if (holder) return RouteTo(*holder, x, y);
    const auto under = WindowAt(x, y);
    return under ? RouteTo(*under, x, y) : std::nullopt;
}

std::optional<RoutedPointer> ScreenCompositor::RoutePress(int x, int y) {
    if (!holder) {
        const auto under = WindowAt(x, y);
        if (!under) return std::nullopt;
        holder = *under;
    }
    // Further buttons pressed during a hold go to the holder wherever the pointer is. Two buttons
    // down count 2, so the first release leaves 1 and keeps the hold, and the second ends it.
    ++buttonsDown;
    return RouteTo(*holder, x, y);
}

std::optional<RoutedPointer> ScreenCompositor::RouteRelease(int x, int y) {
    // No press is being held, for instance because it began over the bare desktop, where
    // RoutePress counts nothing.
    if (!holder) {
        const auto under = WindowAt(x, y);
        return under ? RouteTo(*under, x, y) : std::nullopt;
    }
    // Worked out before the holder is reset, so the last release still reaches the window that
    // took the press.
    const auto routed = RouteTo(*holder, x, y);
    if (--buttonsDown <= 0) {
        holder.reset();
        buttonsDown = 0;
    }
    return routed;
}

Rect ScreenCompositor::Compose() {
    const Rect area = damaged;
    damaged = Rect{};
    if (area.IsEmpty()) return area;
    // Desktop first, then the windows from back to front, so that nearer ones overwrite those
    // behind.
    screen.FillRect(area, DESKTOP_COLOUR, area);
    for (const Entry& entry : stack) {
        if (!entry.visible) continue;
        // The size comes from the picture and only the position from screenRect, as Present may
        // have replaced the picture with one of another size.
        const Rect placed =
            entry.picture.Bounds().Offset(entry.screenRect.left, entry.screenRect.top);
        const Rect part = placed.Intersect(area);
        if (part.IsEmpty()) continue;
        for (int y = part.top; y < part.bottom; ++y) {
            // Screen rows and columns become picture ones by subtracting the window's corner: with
            // its left at 100 and damage from 120, copying starts at picture column 20.
            const auto source = entry.picture.Row(y - placed.top)
                                    .subspan(static_cast<std::size_t>(part.left - placed.left),
                                             static_cast<std::size_t>(part.Width()));
            std::copy(source.begin(), source.end(), screen.Row(y).begin() + part.left);
        }
    }
    screen.TakeChanged();
    return area;
}

}  // namespace platform
