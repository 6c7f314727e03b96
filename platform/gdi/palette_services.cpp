// The classic palette functions. Every surface is true colour, so a palette changes no pixel:
// selecting and realising one keeps the classic results (the palette replaced, the entries
// mapped) for code written against a palette device.
#include "classic/gdi.h"
#include "platform/gdi/contexts.h"
#include "platform/gdi/objects.h"

using platform::Objects;
using platform::PaletteObject;

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palVersion != PALETTE_VERSION || palette->palNumEntries == 0)
        return {};
    PaletteObject object;
    object.entries.reserve(palette->palNumEntries);
    // The entries run on past the declared one-element array, as the classic structure intends.
    const PALETTEENTRY* entries = palette->palPalEntry;
    for (int index = 0; index < palette->palNumEntries; ++index) {
        const PALETTEENTRY& entry = entries[index];
        object.entries.push_back({entry.peRed, entry.peGreen, entry.peBlue, entry.peFlags});
    }
    return HPALETTE(Objects().Add(std::move(object)));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL /*forceBackground*/) {
    platform::DeviceContext* context = platform::FindContext(hdc);
    if (!context || !Objects().FindAs<PaletteObject>(palette.value)) return {};
    const WORD previous = context->palette;
    context->palette = palette.value;
    return HPALETTE(previous);
}

UINT RealizePalette(HDC hdc) {
    const platform::DeviceContext* context = platform::FindContext(hdc);
    if (!context) return 0;
    const PaletteObject* palette = Objects().FindAs<PaletteObject>(context->palette);
    return palette ? static_cast<UINT>(palette->entries.size()) : 0;
}
