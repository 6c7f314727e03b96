// The classic context attributes: each setter returns the previous value, or 0 for a bad context
// or a value the platform does not have.
#include <utility>

#include "classic/gdi.h"
#include "platform/gdi/contexts.h"

using platform::DeviceContext;
using platform::FindContext;

namespace {

// Sets one attribute of a live context to a value it takes and returns the value it replaces; 0
// for a bad context or a value refused.
template <typename Value>
Value SwapAttribute(HDC hdc, Value DeviceContext::*attribute, Value value, bool taken = true) {
    DeviceContext* context = FindContext(hdc);
    if (!context || !taken) return 0;
    return std::exchange(context->*attribute, value);
}

}  // namespace

int SetMapMode(HDC hdc, int mode) {
    // Only MM_TEXT exists: the other classic modes would scale, which nothing here asks for.
    return SwapAttribute(hdc, &DeviceContext::mapMode, mode, mode == MM_TEXT);
}

int SetBkMode(HDC hdc, int mode) {
    return SwapAttribute(hdc, &DeviceContext::backgroundMode, mode,
                         mode == TRANSPARENT || mode == OPAQUE);
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return SwapAttribute(hdc, &DeviceContext::textColor, color);
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    return SwapAttribute(hdc, &DeviceContext::backgroundColor, color);
}

int SetTextJustification(HDC hdc, int breakExtra, int breakCount) {
    DeviceContext* context = FindContext(hdc);
    if (!context || breakExtra < 0 || breakCount < 0) return 0;
    context->breakExtra = breakCount > 0 ? breakExtra : 0;
    context->breakCount = breakCount;
    return 1;
}

int SetStretchBltMode(HDC hdc, int mode) {
    return SwapAttribute(hdc, &DeviceContext::stretchMode, mode,
                         mode >= BLACKONWHITE && mode <= COLORONCOLOR);
}
