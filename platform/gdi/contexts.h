// Device contexts: where a context draws (surface, origin, clip) and the attributes and objects
// the classic functions read. One table of small ids; the window system opens and closes contexts
// through context.h, the GDI functions look them up here.
#pragma once

#include <unordered_map>

#include "classic/gdi.h"
#include "platform/raster/surface.h"

namespace platform {

struct DeviceContext {
    Surface* surface = nullptr;
    int originX = 0;  // surface pixel of logical (0, 0)
    int originY = 0;
    Rect baseClip;  // as opened; SetContextClip narrows within it
    Rect clip;      // surface pixels, already inside the surface

    int mapMode = MM_TEXT;
    int backgroundMode = OPAQUE;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int breakExtra = 0;
    int breakCount = 0;
    int stretchMode = BLACKONWHITE;
    int positionX = 0;  // logical units
    int positionY = 0;

    WORD pen = 0;
    WORD brush = 0;
    WORD font = 0;
    WORD palette = 0;

    bool Selects(WORD object) const {
        return pen == object || brush == object || font == object || palette == object;
    }
    // Extra pixels after each break character set by SetTextJustification.
    int ExtraPerBreak() const { return breakCount > 0 ? breakExtra / breakCount : 0; }
};

class ContextTable {
public:
    WORD Open(const DeviceContext& context);
    DeviceContext* Find(WORD id);
    bool Close(WORD id);
    bool AnySelects(WORD object) const;
    int LiveCount() const { return static_cast<int>(contexts.size()); }

private:
    std::unordered_map<WORD, DeviceContext> contexts;
    WORD nextId = 1;
};

ContextTable& Contexts();

// The context behind a handle, or null for a stale or unknown one.
inline DeviceContext* FindContext(HDC hdc) { return Contexts().Find(hdc.value); }

}  // namespace platform
