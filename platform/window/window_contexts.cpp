// Bookkeeping of the contexts the window system opened.
#include "platform/window/window_contexts.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gdi/context.h"
#include "platform/window/window_state.h"

namespace platform {
namespace {

// Ties an open context to the window it was opened for, that window's top-level window and the
// surface it draws into. The surface pointer owns nothing; closing compares it with the top-level
// window's present surface to tell whether that window still holds it.
struct OpenRecord {
    HDC hdc;
    HWND window;
    HWND topLevel;
    ContextKind kind;
    Surface* surface;
};

// The contexts the window system opened and not yet closed, and the surfaces of destroyed top-level
// windows that they still draw into.
struct Contexts {
    std::vector<OpenRecord> openContexts;
    // Surfaces of destroyed top-level windows that open contexts still draw into.
    std::vector<std::unique_ptr<Surface>> keptSurfaces;
};
ResettableState<Contexts> contexts;

// Counts on the closing context's record being erased already, or that record would itself count
// as a user and the surface would stay until the reset.
void DropKeptSurfaceIfUnused(Surface* surface) {
    const bool used =
        std::any_of(contexts->openContexts.begin(), contexts->openContexts.end(),
                    [surface](const OpenRecord& record) { return record.surface == surface; });
    if (used) return;
    std::erase_if(contexts->keptSurfaces, [surface](const std::unique_ptr<Surface>& kept) {
        return kept.get() == surface;
    });
}

}  // namespace

HDC OpenWindowContext(const Window& window, const Rect& clip, ContextKind kind) {
    Window& top = TopLevelOf(window);
    const Rect client = ClientRectInSurface(window);
    const HDC hdc = OpenContext(*top.surface, client.left, client.top, clip);
    // A failed open leaves no record, so there is nothing to close for an empty handle.
    if (hdc)
        contexts->openContexts.push_back({hdc, window.handle, top.handle, kind, top.surface.get()});
    return hdc;
}

bool CloseWindowContext(HWND hwnd, HDC hdc, ContextKind kind) {
    const auto found =
        std::find_if(contexts->openContexts.begin(), contexts->openContexts.end(),
                     [&](const OpenRecord& record) {
                         return record.hdc == hdc && record.window == hwnd && record.kind == kind;
                     });
    if (found == contexts->openContexts.end()) return false;
    // Copied, because the erase below ends the iterator's life and the record is still needed
    // afterwards.
    const OpenRecord record = *found;
    contexts->openContexts.erase(found);
    CloseContext(hdc);
    Window* top = FindWindowRecord(record.topLevel);
    // Fails once KeepSurfaceForOpenContexts has moved the surface out; nothing is presented then,
    // and the last context to close frees the surface.
    if (top && top->surface.get() == record.surface) {
        PresentChanges(*top);
    } else {
        DropKeptSurfaceIfUnused(record.surface);
    }
    return true;
}

void PresentChanges(Window& topLevel) {
    if (!topLevel.surface) return;
    const Rect changed = topLevel.surface->TakeChanged();
    if (!changed.IsEmpty())
        CurrentDisplay().Present(topLevel.displayWindow, *topLevel.surface, changed);
}

void KeepSurfaceForOpenContexts(Window& topLevel) {
    Surface* surface = topLevel.surface.get();
    const bool used =
        std::any_of(contexts->openContexts.begin(), contexts->openContexts.end(),
                    [surface](const OpenRecord& record) { return record.surface == surface; });
    // The move leaves topLevel.surface null. With no open context the surface stays in the
    // window's record and goes with it.
    if (used) contexts->keptSurfaces.push_back(std::move(topLevel.surface));
}

void CloseAllWindowContexts() {
    // Contexts close before the surfaces they draw into are freed.
    for (const OpenRecord& record : contexts->openContexts) CloseContext(record.hdc);
    contexts->openContexts.clear();
    contexts->keptSurfaces.clear();
}

}  // namespace platform
