// Drawing of a push button in the classic raised 3-D style, pressed or not, with its focus mark.
//
// Leans on the classic GDI calls alone (FillRect, GetTextExtent, TextOut) and the system colours;
// knows nothing of mouse or keyboard. Coordinates are the button's client pixels; the caption is
// drawn in the context's font, which is the system font unless the caller selects another.
#pragma once

#include <string_view>

#include "classic/types.h"

namespace platform {

struct ButtonLook {
    bool pressed = false;
    bool isDefault = false;  // the heavier 2-pixel frame of the default push button
    bool focused = false;    // dotted rectangle around the caption
};

// Paints every pixel of the button's rectangle except its four corner pixels, which keep what
// lies behind, so the frame looks rounded over any background.
void DrawButtonFace(HDC hdc, const RECT& area, std::string_view caption, const ButtonLook& look);

}  // namespace platform
