// The classic push button's look; see button_face.h. Every line is a one-pixel-wide rectangle
// filled in a system colour, which keeps the exact pixels independent of pen end rules.
#include "platform/controls/button_face.h"

#include <algorithm>
#include <string>

#include "classic/gdi.h"
#include "classic/user.h"
#include "platform/controls/drawing.h"

namespace platform {

namespace {

// A dotted rectangle, right and bottom excluded: every second pixel from each corner on.
void DrawDottedRectangle(HDC hdc, int left, int top, int right, int bottom, COLORREF color) {
    if (right - left < 2 || bottom - top < 2) return;
    const OwnedObject brush(CreateSolidBrush(color));
    const auto dot = [&](int x, int y) {
        RECT rect{static_cast<SHORT>(x), static_cast<SHORT>(y), static_cast<SHORT>(x + 1),
                  static_cast<SHORT>(y + 1)};
        FillRect(hdc, &rect, brush.Get());
    };
    for (int x = left; x < right; x += 2) {
        dot(x, top);
        dot(x, bottom - 1);
    }
    for (int y = top; y < bottom; y += 2) {
        dot(left, y);
        dot(right - 1, y);
    }
}

}  // namespace

void DrawButtonFace(HDC hdc, const RECT& area, std::string_view caption, const ButtonLook& look) {
    const int left = area.left;
    const int top = area.top;
    const int right = area.right;
    const int bottom = area.bottom;
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);

    FillColor(hdc, left + 1, top + 1, right - 1, bottom - 1, face);
    // The outer frame without its corner pixels.
    FillColor(hdc, left + 1, top, right - 1, top + 1, frame);
    FillColor(hdc, left + 1, bottom - 1, right - 1, bottom, frame);
    FillColor(hdc, left, top + 1, left + 1, bottom - 1, frame);
    FillColor(hdc, right - 1, top + 1, right, bottom - 1, frame);
    int thickness = 1;
    if (look.isDefault) {
        FillColor(hdc, left + 1, top + 1, right - 1, top + 2, frame);
        FillColor(hdc, left + 1, bottom - 2, right - 1, bottom - 1, frame);
        FillColor(hdc, left + 1, top + 1, left + 2, bottom - 1, frame);
        FillColor(hdc, right - 2, top + 1, right - 1, bottom - 1, frame);
        thickness = 2;
    }

    // The face inside the frame.
    const int l = left + thickness;
    const int t = top + thickness;
    const int r = right - thickness;
    const int b = bottom - thickness;
    if (look.pressed) {
        FillColor(hdc, l, t, r, t + 1, shadow);
        FillColor(hdc, l, t, l + 1, b, shadow);
    } else {
        FillColor(hdc, l, t, r - 1, t + 1, highlight);
        FillColor(hdc, l, t, l + 1, b - 1, highlight);
        FillColor(hdc, l, b - 1, r, b, shadow);
        FillColor(hdc, r - 1, t, r, b, shadow);
        FillColor(hdc, l + 1, b - 2, r - 1, b - 1, shadow);
        FillColor(hdc, r - 2, t + 1, r - 1, b - 1, shadow);
    }

    const std::string text(caption);
    const DWORD extent = GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size()));
    const int textWidth = LOWORD(extent);
    const int textHeight = HIWORD(extent);
    const int shift = look.pressed ? 1 : 0;
    const int textX = l + (r - l - textWidth) / 2 + shift;
    const int textY = t + (b - t - textHeight) / 2 + shift;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    TextOut(hdc, textX, textY, text.c_str(), static_cast<int>(text.size()));

    if (look.focused) {
        // Around the caption with a little air, never over the raised 3-D edges, and moved
        // along with the caption when pressed.
        const int raisedX = textX - shift;
        const int raisedY = textY - shift;
        DrawDottedRectangle(
            hdc, std::max(raisedX - 3, l + 2) + shift, std::max(raisedY - 1, t + 2) + shift,
            std::min(raisedX + textWidth + 3, r - 2) + shift,
            std::min(raisedY + textHeight + 1, b - 2) + shift, GetSysColor(COLOR_BTNTEXT));
    }
}

}  // namespace platform
