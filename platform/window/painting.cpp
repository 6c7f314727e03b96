// Invalidation, the paint order, and painting itself (see painting.h).
#include "platform/window/painting.h"

#include <vector>

#include "classic/gdi.h"
#include "classic/user.h"
#include "platform/gdi/context.h"
#include "platform/window/window_contexts.h"

namespace platform {
namespace {

Window* FirstToPaint(Window& window, const MessageFilter& filter) {
    // A hidden window ends the search for its whole subtree, whatever its children have pending.
    if (!window.IsVisible()) return nullptr;
    // A window the filter refuses is passed over, but its children are still searched, since the
    // filter may name one of them.
    if (NeedsPaint(window) && filter.Takes(window.handle, WM_PAINT)) return &window;
    for (HWND child : window.children) {
        Window* found = FindWindowRecord(child);
        if (found && (found = FirstToPaint(*found, filter))) return found;
    }
    return nullptr;
}

// The 1-pixel black frame of a WS_BORDER child, just inside its rectangle. It lies outside the
// client area, so no context the child's procedure gets can draw over it.
void DrawFrame(const Window& child) {
    const Window* parent = FindWindowRecord(child.parent);
    Window& top = TopLevelOf(child);
    const Rect outer = WindowRectInSurface(child);
    // The frame belongs to the parent's client area, so it is cut off wherever the parent is.
    const Rect clip = outer.Intersect(ClientClip(*parent));
    if (clip.IsEmpty()) return;
    // The context's origin is the corner of the outer rectangle, which lets the edges below count
    // from 0.
    const HDC hdc = OpenContext(*top.surface, outer.left, outer.top, clip);
    if (!hdc) return;
    const HBRUSH black = GetStockObject(BLACK_BRUSH);
    const int width = outer.Width();
    const int height = outer.Height();
    const RECT edges[] = {ToRECT({0, 0, width, 1}), ToRECT({0, height - 1, width, height}),
                          ToRECT({0, 0, 1, height}), ToRECT({width - 1, 0, width, height})};
    for (const RECT& edge : edges) FillRect(hdc, &edge, black);
    CloseContext(hdc);
}

// Subtracting a rectangle from the bounding box can only shrink it when a whole side goes.
Rect Subtract(const Rect& from, const Rect& removed) {
    if (from.IsEmpty()) return {};
    const Rect overlap = from.Intersect(removed);
    if (overlap.IsEmpty()) return from;
    const bool fullWidth = overlap.left == from.left && overlap.right == from.right;
    const bool fullHeight = overlap.top == from.top && overlap.bottom == from.bottom;
    if (fullWidth && fullHeight) return {};
    Rect result = from;
    // With from spanning 0 to 100 across and 0 to 50 down, removing the full width from 0 to 20
    // moves top to 20. Removing a corner, or a full-width band from 20 to 30, changes nothing, as
    // the rest still needs the whole box.
    if (fullWidth && overlap.top == from.top)
        result.top = overlap.bottom;
    else if (fullWidth && overlap.bottom == from.bottom)
        result.bottom = overlap.top;
    else if (fullHeight && overlap.left == from.left)
        result.left = overlap.right;
    else if (fullHeight && overlap.right == from.right)
        result.right = overlap.left;
    return result;
}

}  // namespace

// The only code that changes a PaintState (its friend).
class Painting {
public:
    static void Start(Window& window) {
        window.paint.invalid = ClientArea(window);
        window.paint.erasePending = true;
        window.paint.frameInvalid = window.HasFrame();
    }
    static void Add(Window& window, const Rect& clipped, bool erase) {
        window.paint.invalid = window.paint.invalid.Union(clipped);
        // A pending erase stays pending: a later invalidation without erase must not cancel an
        // earlier one that asked for it.
        window.paint.erasePending = window.paint.erasePending || erase;
    }
    static void MarkFrame(Window& window) {
        if (window.HasFrame()) window.paint.frameInvalid = true;
    }
    static PaintRequest Take(Window& window) {
        // Read before the reset on the next line, which also clears the pending frame.
        const PaintRequest request{window.paint.invalid, window.paint.erasePending};
        window.paint = PaintState{};
        return request;
    }
    static void Validate(Window& window, const Rect* area) {
        window.paint.invalid = area ? Subtract(window.paint.invalid, *area) : Rect{};
        if (window.paint.invalid.IsEmpty()) window.paint = PaintState{};
    }
};

void StartPainting(Window& window) { Painting::Start(window); }

void InvalidateFrame(Window& window) { Painting::MarkFrame(window); }

PaintRequest TakePaintRequest(Window& window) { return Painting::Take(window); }

void ValidateWindow(Window& window, const Rect* area) { Painting::Validate(window, area); }

// Works down the tree: each child gets the clipped part translated into its own client pixels, and
// the recursion stops where nothing of it is left.
void InvalidateWindow(Window& window, const Rect& area, bool erase) {
    const Rect client = ClientArea(window);
    const Rect clipped = area.Intersect(client);
    if (clipped.IsEmpty()) return;
    Painting::Add(window, clipped, erase);
    for (HWND childHandle : window.children) {
        Window* child = FindWindowRecord(childHandle);
        if (!child || clipped.Intersect(child->rect).IsEmpty()) continue;
        // Marked apart from the area, because the frame lies outside the child's client area and
        // the clipping in the recursive call would lose it.
        Painting::MarkFrame(*child);
        // A framed child's client area starts one pixel inside its rectangle. With rect.left 30, a
        // parent coordinate of 40 becomes 40 - 30 - 1 = 9 in the child.
        const int childInset = child->HasFrame() ? 1 : 0;
        InvalidateWindow(
            *child, clipped.Offset(-child->rect.left - childInset, -child->rect.top - childInset),
            erase);
    }
}

void InvalidateAreaUnder(const Window& child) {
    Window* parent = FindWindowRecord(child.parent);
    if (!parent) return;
    // Going through the parent also reaches siblings that overlap this rectangle.
    InvalidateWindow(*parent, child.rect, true);
}

bool NeedsPaint(const Window& window) { return window.paint.NeedsPaint(); }

Window* NextWindowToPaint(const MessageFilter& filter) {
    for (HWND hwnd : TopLevelOrder()) {
        Window* window = FindWindowRecord(hwnd);
        if (!window) continue;
        if (Window* found = FirstToPaint(*window, filter)) return found;
    }
    return nullptr;
}

void InvalidateEveryWindow() {
    for (HWND hwnd : TopLevelOrder()) {
        if (Window* window = FindWindowRecord(hwnd))
            InvalidateWindow(*window, ClientArea(*window), true);
    }
}

void UpdateWindowTree(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !IsShown(*window)) return;
    if (NeedsPaint(*window)) {
        SendMessage(hwnd, WM_PAINT, 0, 0);
        // The procedure may have destroyed the window while painting, so the old pointer cannot be
        // used; the handle is looked up again.
        window = FindWindowRecord(hwnd);
        if (!window) return;
    }
    // A copy: painting may create or destroy children.
    const std::vector<HWND> children = window->children;
    for (HWND child : children) UpdateWindowTree(child);
}

HDC BeginWindowPaint(Window& window, PAINTSTRUCT& paint) {
    // Drawn on every BeginPaint of a shown bordered child, whether or not the frame was marked. It
    // needs a context of its own, because the paint context is clipped to the client area.
    if (window.HasFrame() && IsShown(window)) DrawFrame(window);
    // Taken before WM_ERASEBKGND is sent, so that anything the procedure invalidates while
    // handling it stays pending for the next WM_PAINT instead of being wiped here.
    const auto [area, erase] = TakePaintRequest(window);

    const Rect client = ClientRectInSurface(window);
    // The area is in client pixels and the clip in surface pixels. For a client origin at left 20,
    // an area from 0 to 10 becomes 20 to 30.
    const Rect clip = ClientClip(window).Intersect(area.Offset(client.left, client.top));
    paint = PAINTSTRUCT{};
    paint.hdc = OpenWindowContext(window, clip, ContextKind::Paint);
    paint.rcPaint = ToRECT(area);
    if (paint.hdc && erase) {
        // fErase tells the procedure that the background is still to be erased.
        const LRESULT erased = SendMessage(window.handle, WM_ERASEBKGND, paint.hdc.value, 0);
        // A procedure that returns 0 has not erased, and fErase passes the work on to it. Without
        // a pending erase, fErase stays FALSE from the reset above.
        paint.fErase = erased == 0 ? TRUE : FALSE;
    }
    return paint.hdc;
}

}  // namespace platform
