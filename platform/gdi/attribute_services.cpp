// The classic context attributes: each setter returns the previous value, or 0 for a bad context
// or a value the platform does not have.
#include "classic/gdi.h"
#include "platform/gdi/contexts.h"

using platform::FindContext;

int SetMapMode(HDC hdc, int mode) {
    platform::DeviceContext* context = FindContext(hdc);
    // Only MM_TEXT exists: the other classic modes would scale, which nothing here asks for.
    if (!context || mode != MM_TEXT) return 0;
    const int previous = context->mapMode;
    context->mapMode = mode;
    return previous;
}

int SetBkMode(HDC hdc, int mode) {
    platform::DeviceContext* context = FindContext(hdc);
    if (!context || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = context->backgroundMode;
    context->backgroundMode = mode;
    return previous;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    platform::DeviceContext* context = FindContext(hdc);
    if (!context) return 0;
    const COLORREF previous = context->textColor;
    context->textColor = color;
    return previous;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    platform::DeviceContext* context = FindContext(hdc);
    if (!context) return 0;
    const COLORREF previous = context->backgroundColor;
    context->backgroundColor = color;
    return previous;
}

int SetTextJustification(HDC hdc, int breakExtra, int breakCount) {
    platform::DeviceContext* context = FindContext(hdc);
    if (!context || breakExtra < 0 || breakCount < 0) return 0;
    context->breakExtra = breakCount > 0 ? breakExtra : 0;
    context->breakCount = breakCount;
    return 1;
}

int SetStretchBltMode(HDC hdc, int mode) {
    platform::DeviceContext* context = FindContext(hdc);
    if (!context || mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
    const int previous = context->stretchMode;
    context->stretchMode = mode;
    return previous;
}
