// Layout and painting of the single-line edit box; see edit_view.h.
#include "platform/controls/edit_view.h"

#include <string>

#include "classic/gdi.h"
#include "classic/user.h"
#include "platform/controls/drawing.h"
#include "platform/controls/edit.h"

namespace platform {

namespace {

void DrawRun(HDC hdc, int x, int y, std::string_view run) {
    if (run.empty()) return;
    // The run may be a view into the middle of the text with no terminator of its own, so TextOut
    // gets a terminated copy.
    const std::string text(run);
    TextOut(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

EditView MeasureEditView(HDC hdc, const RECT& client) {
    EditView view;
    // GetTextExtent packs the height into the high word and the width into the low word.
    view.lineHeight = HIWORD(GetTextExtent(hdc, "M", 1));
    view.textLeft = client.left + EDIT_MARGIN;
    view.textRight = client.right - EDIT_MARGIN;
    view.textTop = client.top + (client.bottom - client.top - view.lineHeight) / 2;
    return view;
}

bool TextFits(HDC hdc, const EditView& view, std::string_view text) {
    // A text that ends exactly at textRight fits: a client 100 pixels wide leaves room for 96.
    return view.textLeft + TextWidth(hdc, text) <= view.textRight;
}

// Measures the whole prefix instead of adding up single characters. The position must not exceed
// the text's size, or substr throws.
int CaretX(HDC hdc, const EditView& view, std::string_view text, std::size_t position) {
    return view.textLeft + TextWidth(hdc, text.substr(0, position));
}

std::size_t PositionAtX(HDC hdc, const EditView& view, std::string_view text, int x) {
    int previousX = view.textLeft;
    for (std::size_t position = 1; position <= text.size(); ++position) {
        const int nextX = CaretX(hdc, view, text, position);
        // The boundary is the midpoint between two caret positions, rounded up. With textLeft 2
        // and characters 8 wide, carets stand at 2, 10 and 18: x below 6 gives 0, 6 to 13 gives 1,
        // and 14 or more gives 2. Any x left of the text gives 0.
        if (x < (previousX + nextX + 1) / 2) return position - 1;
        previousX = nextX;
    }
    return text.size();
}

void PaintEditView(HDC hdc, const RECT& client, const EditView& view, const EditBuffer& buffer,
                   const EditLook& look) {
    FillColor(hdc, client.left, client.top, client.right, client.bottom, GetSysColor(COLOR_WINDOW));

    const std::string_view text = buffer.Text();
    // When the selection is hidden both ends become 0, so the first run is empty and the second is
    // the whole text.
    const std::size_t start = look.showSelection ? buffer.SelectionStart() : 0;
    const std::size_t end = look.showSelection ? buffer.SelectionEnd() : 0;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    DrawRun(hdc, view.textLeft, view.textTop, text.substr(0, start));
    DrawRun(hdc, CaretX(hdc, view, text, end), view.textTop, text.substr(end));
    if (end > start) {
        // The highlight fills the whole cell of the selected characters.
        SetBkMode(hdc, OPAQUE);
        SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        DrawRun(hdc, CaretX(hdc, view, text, start), view.textTop, text.substr(start, end - start));
    }

    // Drawn last, so that neither the background nor the highlight covers it. Behind a text that
    // fills the area exactly, the line falls in the right margin, still inside the client area.
    if (look.caretOn) {
        const int x = CaretX(hdc, view, text, buffer.Caret());
        FillColor(hdc, x, view.textTop, x + 1, view.textTop + view.lineHeight,
                  GetSysColor(COLOR_WINDOWTEXT));
    }
}

}  // namespace platform
