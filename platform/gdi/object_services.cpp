// The classic object functions: stock objects, pens, brushes, fonts, selection and deletion.
// Each looks the handle up, checks its kind and converts the result; a bad handle gives the
// failure result. Palettes are selected in palette_services.cpp.
#include <cstring>
#include <string>

#include "classic/gdi.h"
#include "platform/gdi/contexts.h"
#include "platform/gdi/objects.h"

using platform::BrushObject;
using platform::ColorToPixel;
using platform::FontObject;
using platform::Objects;
using platform::PenObject;
using platform::PenStyle;

HGDIOBJ GetStockObject(int index) { return HGDIOBJ(Objects().Stock(index)); }

HPEN CreatePen(int style, int width, COLORREF color) {
    if (width < 0) return {};
    if (style == PS_NULL) return HPEN(Objects().Add(PenObject{PenStyle::Null, 1, 0}));
    if (style != PS_SOLID) return {};
    return HPEN(
        Objects().Add(PenObject{PenStyle::Solid, width == 0 ? 1 : width, ColorToPixel(color)}));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return HBRUSH(Objects().Add(BrushObject{false, ColorToPixel(color)}));
}

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font) return {};
    FontObject object;
    object.request = platform::FontRequestOf(*font);
    return HFONT(Objects().Add(std::move(object)));
}

namespace platform {

FontRequest FontRequestOf(const LOGFONT& font) {
    FontRequest request;
    // The face name need not end in a zero when it fills the whole field.
    const std::size_t nameLength = strnlen(font.lfFaceName, LF_FACESIZE);
    if (nameLength > 0) request.family.assign(font.lfFaceName, nameLength);
    request.height = font.lfHeight;
    request.weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
    request.italic = font.lfItalic != 0;
    request.escapement = font.lfEscapement;
    return request;
}

}  // namespace platform

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    platform::DeviceContext* context = platform::FindContext(hdc);
    platform::GdiObject* found = Objects().Find(object.value);
    if (!context || !found) return {};
    WORD* slot = nullptr;
    if (std::holds_alternative<PenObject>(*found))
        slot = &context->pen;
    else if (std::holds_alternative<BrushObject>(*found))
        slot = &context->brush;
    else if (std::holds_alternative<FontObject>(*found))
        slot = &context->font;
    else
        return {};
    const WORD previous = *slot;
    *slot = object.value;
    return HGDIOBJ(previous);
}

BOOL DeleteObject(HGDIOBJ object) {
    platform::ObjectTable& objects = Objects();
    if (objects.IsStock(object.value) || platform::Contexts().AnySelects(object.value))
        return FALSE;
    return objects.Remove(object.value) ? TRUE : FALSE;
}
