// How a single-line edit box lays out and paints its text: where the text area lies, where each
// character position falls, whether a text fits, and the painting itself.
//
// Leans on the classic GDI calls with whatever font the context holds (the system font in a
// fresh context). Coordinates are the box's client pixels. Knows nothing of input.
#pragma once

#include <cstddef>
#include <string_view>

#include "classic/types.h"
#include "platform/controls/edit_buffer.h"

namespace platform {

struct EditView {
    int textLeft = 0;   // x of the first character
    int textRight = 0;  // no character may reach past this x
    int textTop = 0;    // the line is centred vertically
    int lineHeight = 0;
};

// The view of a box whose client area is the rectangle (inside the WS_BORDER frame, which the
// window system draws), keeping EDIT_MARGIN free on each side.
EditView MeasureEditView(HDC hdc, const RECT& client);

bool TextFits(HDC hdc, const EditView& view, std::string_view text);
// x of the caret standing before character position of the text.
int CaretX(HDC hdc, const EditView& view, std::string_view text, std::size_t position);
// The character position nearest to x: a click on the left half of a character lands before it.
std::size_t PositionAtX(HDC hdc, const EditView& view, std::string_view text, int x);

struct EditLook {
    bool showSelection = false;  // the selection is shown only while the box has the focus
    bool caretOn = false;
};

// Paints the client area: white background, text in the window text colour, the selection in
// the highlight colours, and the caret as a 1-pixel line.
void PaintEditView(HDC hdc, const RECT& client, const EditView& view, const EditBuffer& buffer,
                   const EditLook& look);

}  // namespace platform
