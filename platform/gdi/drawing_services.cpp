// The classic line and area functions: the current position, lines with the selected pen,
// rectangles filled with a brush. Logical units are MM_TEXT pixels offset by the context's origin;
// everything is clipped to the context's clip.
#include <utility>

#include "classic/gdi.h"
#include "platform/gdi/contexts.h"
#include "platform/gdi/objects.h"
#include "platform/raster/line.h"

using platform::BrushObject;
using platform::DeviceContext;
using platform::FindContext;
using platform::Objects;
using platform::PenObject;
using platform::PenStyle;

namespace {

platform::Point ToSurface(const DeviceContext& context, int x, int y) {
    return {x + context.originX, y + context.originY};
}

void DrawPenLine(DeviceContext& context, const PenObject& pen, int fromX, int fromY, int toX,
                 int toY) {
    if (pen.style == PenStyle::Null) return;
    platform::DrawLine(*context.surface, ToSurface(context, fromX, fromY),
                       ToSurface(context, toX, toY), pen.width, pen.color, context.clip);
}

// A surface rectangle from logical edges, right and bottom excluded.
platform::Rect ToSurface(const DeviceContext& context, int left, int top, int right, int bottom) {
    return platform::Rect{left, top, right, bottom}.Offset(context.originX, context.originY);
}

}  // namespace

DWORD MoveTo(HDC hdc, int x, int y) {
    DeviceContext* context = FindContext(hdc);
    if (!context) return 0;
    const DWORD previous = static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(context->positionX), static_cast<WORD>(context->positionY)));
    context->positionX = x;
    context->positionY = y;
    return previous;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* context = FindContext(hdc);
    if (!context) return FALSE;
    const PenObject* pen = Objects().FindAs<PenObject>(context->pen);
    if (!pen) return FALSE;
    DrawPenLine(*context, *pen, context->positionX, context->positionY, x, y);
    context->positionX = x;
    context->positionY = y;
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brushHandle) {
    DeviceContext* context = FindContext(hdc);
    const BrushObject* brush = Objects().FindAs<BrushObject>(brushHandle.value);
    if (!context || !rect || !brush) return FALSE;
    if (!brush->hollow) {
        context->surface->FillRect(
            ToSurface(*context, rect->left, rect->top, rect->right, rect->bottom), brush->color,
            context->clip);
    }
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* context = FindContext(hdc);
    if (!context) return FALSE;
    const PenObject* pen = Objects().FindAs<PenObject>(context->pen);
    const BrushObject* brush = Objects().FindAs<BrushObject>(context->brush);
    if (!pen || !brush) return FALSE;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const bool outlined = pen->style != PenStyle::Null;
    // With no outline the classic rectangle is one pixel smaller on the right and at the bottom;
    // with one, the outline takes the outermost pixels and the brush fills inside it.
    if (!brush->hollow) {
        const platform::Rect fill =
            outlined ? ToSurface(*context, left + 1, top + 1, right - 1, bottom - 1)
                     : ToSurface(*context, left, top, right - 1, bottom - 1);
        context->surface->FillRect(fill, brush->color, context->clip);
    }
    if (outlined && right > left && bottom > top) {
        const int lastX = right - 1;
        const int lastY = bottom - 1;
        DrawPenLine(*context, *pen, left, top, lastX, top);
        DrawPenLine(*context, *pen, lastX, top, lastX, lastY);
        DrawPenLine(*context, *pen, lastX, lastY, left, lastY);
        DrawPenLine(*context, *pen, left, lastY, left, top);
        // Four thin lines of no length draw nothing, yet a 1 x 1 rectangle has its one pixel.
        if (pen->width <= 1 && lastX == left && lastY == top) {
            DrawPenLine(*context, *pen, left, top, left + 1, top);
        }
    }
    return TRUE;
}
