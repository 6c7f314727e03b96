// The context table and the window system's side of it (context.h): opening a context with the
// defaults of a freshly obtained one, closing it, narrowing its clip, and the live counts.
#include "platform/gdi/contexts.h"

#include "platform/gdi/context.h"
#include "platform/gdi/objects.h"

namespace platform {

// Keeps the open device contexts in one table under small ids, which the HDC handles carry.
// Opening fills a context with its surface, origin, clip and stock objects and stores a copy;
// later calls find that copy by id, and closing erases it.
WORD ContextTable::Open(const DeviceContext& context) {
    for (int tried = 0; tried < 0xFFFF; ++tried) {
        const WORD id = nextId;
        // Ids wrap from 0xFFFF to 1, so 0 stays free to mean failure. An id still open is left
        // untouched and the next one tried.
        nextId = nextId == 0xFFFF ? 1 : static_cast<WORD>(nextId + 1);
        if (contexts.try_emplace(id, context).second) return id;
    }
    return 0;
}

DeviceContext* ContextTable::Find(WORD id) {
    const auto found = contexts.find(id);
    // The pointer survives other contexts being opened or closed, but not the closing of its own.
    return found == contexts.end() ? nullptr : &found->second;
}

bool ContextTable::Close(WORD id) { return contexts.erase(id) == 1; }

bool ContextTable::AnySelects(WORD object) const {
    for (const auto& [id, context] : contexts) {
        if (context.Selects(object)) return true;
    }
    return false;
}

ContextTable& Contexts() {
    static ContextTable table;
    return table;
}

HDC OpenContext(Surface& surface, int originX, int originY, const Rect& clip) {
    DeviceContext context;
    context.surface = &surface;
    context.originX = originX;
    context.originY = originY;
    context.baseClip = clip.Intersect(surface.Bounds());
    context.clip = context.baseClip;
    const ObjectTable& objects = Objects();
    context.pen = objects.Stock(BLACK_PEN);
    context.brush = objects.Stock(WHITE_BRUSH);
    context.font = objects.Stock(SYSTEM_FONT);
    context.palette = objects.Stock(DEFAULT_PALETTE);
    return HDC(Contexts().Open(context));
}

void CloseContext(HDC hdc) { Contexts().Close(hdc.value); }

Surface* ContextSurface(HDC hdc) {
    const DeviceContext* context = FindContext(hdc);
    return context ? context->surface : nullptr;
}

void SetContextClip(HDC hdc, const Rect& clip) {
    if (DeviceContext* context = FindContext(hdc))
        context->clip = clip.Intersect(context->baseClip);
}

int LiveContextCount() { return Contexts().LiveCount(); }

int LiveObjectCount() { return Objects().LiveCount(); }

}  // namespace platform
