// Draws the chart frame, ticks, labels and titles with the stock black pen and two label fonts
// made for the call (one turned a quarter for the y title) that are deleted before it returns.
#include "chart/axes.h"

#include <cstdio>
#include <cstring>

namespace {

// Labels are formatted into a buffer of this size, terminating zero included; a longer label is
// cut rather than overrunning it.
constexpr int LABEL_TEXT_SIZE = 6;
constexpr SHORT TICK_LENGTH = 5;

int Length(const char* text) { return static_cast<int>(std::strlen(text)); }

// The value at tick i: the top of the range less the remaining intervals times the stored
// single-precision step. Computed in extended precision so that, for a range of 1.0 in five steps,
// 1.0 - 4 * 0.2f lands just below 0.2 and still reads "0.2".
double TickValue(float maximum, SHORT intervals, int i, float tickStep) {
    return static_cast<double>(static_cast<long double>(maximum) -
                               static_cast<long double>(intervals - i) * tickStep);
}

void FormatLabel(char (&labelText)[LABEL_TEXT_SIZE], const char* format, double value) {
    std::snprintf(labelText, sizeof labelText, format, value);
}

}  // namespace

void DrawAxes(HDC hdc, SHORT labelBand, SHORT left, SHORT top, SHORT right, SHORT bottom,
              SHORT xTicks, float xMax, const char* xFormat, const char* xTitle, SHORT yTicks,
              float yMax, const char* yFormat, const char* yTitle) {
    if (xTicks < 1 || yTicks < 1 || !(xMax > 0) || !(yMax > 0)) return;

    HPEN previousPen = SelectObject(hdc, GetStockObject(BLACK_PEN));

    MoveTo(hdc, left, top);
    LineTo(hdc, left, bottom);
    LineTo(hdc, right, bottom);

    const SHORT fontHeight = static_cast<SHORT>((labelBand - 8) / 3);
    const SHORT halfFont = static_cast<SHORT>(fontHeight / 2);
    LOGFONT labelFont{};
    labelFont.lfHeight = static_cast<SHORT>(-fontHeight);
    labelFont.lfWeight = FW_NORMAL;
    std::strcpy(labelFont.lfFaceName, "Arial");
    labelFont.lfEscapement = 2700;
    HFONT previousFont = SelectObject(hdc, CreateFontIndirect(&labelFont));

    // The turned title runs down from its reference point with its cells to the left of it, so
    // the point stands one cell height (plus a margin) in from the control's left edge.
    SetTextJustification(hdc, 0, 0);
    const DWORD yTitleExtent = GetTextExtent(hdc, yTitle, Length(yTitle));
    TextOut(hdc, HIWORD(yTitleExtent) + 2, top + labelBand, yTitle, Length(yTitle));

    labelFont.lfEscapement = 0;
    DeleteObject(SelectObject(hdc, CreateFontIndirect(&labelFont)));

    SetTextJustification(hdc, 0, 0);
    const DWORD xTitleExtent = GetTextExtent(hdc, xTitle, Length(xTitle));
    TextOut(hdc, right - LOWORD(xTitleExtent), bottom + labelBand - fontHeight - halfFont, xTitle,
            Length(xTitle));

    char labelText[LABEL_TEXT_SIZE];

    const float xStep = static_cast<float>(static_cast<long double>(xMax) / xTicks);
    for (int i = 0; i <= xTicks; ++i) {
        const int x = left + MulDiv(right - left, i, xTicks);
        MoveTo(hdc, x, bottom);
        LineTo(hdc, x, bottom + TICK_LENGTH);
        FormatLabel(labelText, xFormat, TickValue(xMax, xTicks, i, xStep));
        // x labels are not measured: each starts half a font height left of its tick.
        TextOut(hdc, x - halfFont, bottom + 6, labelText, Length(labelText));
    }

    const float yStep = static_cast<float>(static_cast<long double>(yMax) / yTicks);
    for (int i = 0; i <= yTicks; ++i) {
        const int y = bottom - MulDiv(bottom - top, i, yTicks);
        MoveTo(hdc, left, y);
        LineTo(hdc, left - TICK_LENGTH, y);
        // The origin is formatted from exactly 0: the formula would give a tiny negative value
        // that prints with a minus sign.
        FormatLabel(labelText, yFormat, i == 0 ? 0.0 : TickValue(yMax, yTicks, i, yStep));
        SetTextJustification(hdc, 0, 0);
        const DWORD labelExtent = GetTextExtent(hdc, labelText, Length(labelText));
        TextOut(hdc, left - LOWORD(labelExtent) - 7, y - halfFont, labelText, Length(labelText));
    }

    SelectObject(hdc, previousPen);
    DeleteObject(SelectObject(hdc, previousFont));
}
