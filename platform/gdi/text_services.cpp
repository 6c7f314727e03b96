// The classic text functions: TextOut, GetTextExtent and DrawText with the context's font,
// colours, background mode and justification. Glyphs are the font layer's; this file places them.
#include <algorithm>
#include <string_view>

#include "classic/gdi.h"
#include "platform/gdi/contexts.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text_layout.h"

using platform::ColorToPixel;
using platform::DeviceContext;
using platform::FindContext;
using platform::FontObject;
using platform::Objects;

namespace {

// Text goes from a context handle to pixels in two steps: the entry points resolve the context and
// its selected font, returning their failure value if either is missing, and DrawTextAt paints at
// surface coordinates. TextOut and DrawText add the context's origin before calling it, while
// GetTextExtent only measures. TextOut and GetTextExtent share the context's extra width per
// space, so measured and drawn widths agree. DrawText has BreakText split the text first, then
// places each line itself.
const FontObject* SelectedFont(const DeviceContext& context) {
    return Objects().FindAs<FontObject>(context.font);
}

int SpaceCount(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), ' '));
}

void DrawTextAt(DeviceContext& context, const FontObject& font, int x, int y, std::string_view text,
                int extraPerSpace, const platform::Rect& clip) {
    const platform::Font& face = font.Get();
    // The cell is filled before the glyphs are drawn, or it would cover them.
    if (context.backgroundMode == OPAQUE) {
        face.FillCell(*context.surface, x, y, text, ColorToPixel(context.backgroundColor), clip,
                      extraPerSpace);
    }
    face.Draw(*context.surface, x, y, text, ColorToPixel(context.textColor), clip, extraPerSpace);
}

}  // namespace

BOOL TextOut(HDC hdc, int x, int y, const char* text, int length) {
    DeviceContext* context = FindContext(hdc);
    if (!context || length < 0 || (!text && length > 0)) return FALSE;
    const FontObject* font = SelectedFont(*context);
    if (!font) return FALSE;
    // Tested after the context and the font, so empty text still fails on a bad handle, but before
    // the font would be opened.
    if (length == 0) return TRUE;
    DrawTextAt(*context, *font, x + context->originX, y + context->originY,
               {text, static_cast<std::size_t>(length)}, context->ExtraPerBreak(), context->clip);
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, const char* text, int length) {
    const DeviceContext* context = FindContext(hdc);
    if (!context || length < 0 || (!text && length > 0)) return 0;
    const FontObject* font = SelectedFont(*context);
    if (!font) return 0;
    const std::string_view view(text ? text : "", static_cast<std::size_t>(length));
    const platform::TextSize size = font->Get().Measure(view);
    // The classic extent includes the justification that TextOut would add.
    const int width = size.width + context->ExtraPerBreak() * SpaceCount(view);
    // Text 100 pixels wide with three spaces and 2 extra pixels per space gives 106 in the low
    // word.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(width), static_cast<WORD>(size.height)));
}

int DrawText(HDC hdc, const char* text, int length, RECT* rect, UINT format) {
    DeviceContext* context = FindContext(hdc);
    // Null text passes only with length 0, because a negative length reads up to the terminating
    // zero.
    if (!context || !rect || (!text && length != 0)) return 0;
    const FontObject* font = SelectedFont(*context);
    if (!font) return 0;
    const std::string_view view =
        length < 0 ? std::string_view(text)
                   : std::string_view(text ? text : "", static_cast<std::size_t>(length));

    const platform::Font& face = font->Get();
    const int lineHeight = face.Ascent() + face.Descent();
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const auto breaking = singleLine                     ? platform::LineBreaking::SingleLine
                          : (format & DT_WORDBREAK) != 0 ? platform::LineBreaking::BetweenWords
                                                         : platform::LineBreaking::AtLineFeeds;
    // The lines are views into the caller's text, not copies. The width matters only when breaking
    // between words.
    const std::vector<platform::TextLine> lines =
        platform::BreakText(view, face, rect->right - rect->left, breaking);
    // BreakText gives at least one line, so empty text still returns one line's height.
    const int height = lineHeight * static_cast<int>(lines.size());

    const platform::Rect box =
        platform::Rect{rect->left, rect->top, rect->right, rect->bottom}.Offset(context->originX,
                                                                                context->originY);
    // The box already includes the origin, to match the context's clip; DT_NOCLIP lifts the box's
    // limit but keeps the context's.
    const platform::Rect clip =
        (format & DT_NOCLIP) != 0 ? context->clip : context->clip.Intersect(box);
    int y = box.top;
    // With a box from 10 to 40 and a line height of 16, centring gives y = 10 + 14 / 2 = 17 and
    // bottom alignment gives 24. Centring wins if both flags are set.
    if (singleLine && (format & DT_VCENTER) != 0)
        y = box.top + (box.Height() - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM) != 0)
        y = box.bottom - lineHeight;

    // DrawText lays its lines out itself, so the justification of TextOut does not apply.
    for (const platform::TextLine& line : lines) {
        int x = box.left;
        if ((format & DT_CENTER) != 0)
            x = box.left + (box.Width() - line.width) / 2;
        else if ((format & DT_RIGHT) != 0)
            x = box.right - line.width;
        if (!line.text.empty()) DrawTextAt(*context, *font, x, y, line.text, 0, clip);
        // Empty lines advance too, so a blank line in the text leaves its gap.
        y += lineHeight;
    }
    return height;
}
