// Line breaking and sizing of the message box; see message_box_layout.h.
#include "platform/controls/message_box_layout.h"

#include <algorithm>

namespace platform {

namespace {

// Appends the lines of one paragraph (a text without line breaks).
void WrapParagraph(std::string_view paragraph, int maxWidth, const MeasureWidth& measure,
                   std::vector<std::string>& lines) {
    // Holds the words accepted for the current line. With maxWidth 5 and one pixel a character,
    // "ab cd efghijk l" gives "ab cd", then "efghi" cut from the long word, then "jk l".
    std::string line;
    std::size_t position = 0;
    while (position < paragraph.size()) {
        // Without a further space, find returns npos, which min turns into the paragraph's end;
        // position then becomes size + 1 and the loop stops.
        const std::size_t wordEnd = std::min(paragraph.find(' ', position), paragraph.size());
        std::string_view word = paragraph.substr(position, wordEnd - position);
        position = wordEnd + 1;
        if (word.empty()) continue;  // runs of spaces collapse at a break
        const std::string joined =
            line.empty() ? std::string(word) : line + ' ' + std::string(word);
        if (measure(joined) <= maxWidth) {
            line = joined;
            continue;
        }
        // The line is still empty when the paragraph's first word is too wide; pushing it then
        // would put a blank line above that word.
        if (!line.empty()) lines.push_back(std::move(line));
        // A moved-from string has no specified content, so it is cleared before it is used again.
        line.clear();
        // A word too wide on its own is cut where it stops fitting, keeping at least one
        // character on each line so that a tiny width still ends.
        while (measure(word) > maxWidth && word.size() > 1) {
            std::size_t fitting = 1;
            while (fitting < word.size() && measure(word.substr(0, fitting + 1)) <= maxWidth)
                ++fitting;
            lines.emplace_back(word.substr(0, fitting));
            word.remove_prefix(fitting);
        }
        // What is left of a cut word starts the next line, and later words may still join it.
        line = std::string(word);
    }
    // Pushed even when empty, so that a blank paragraph keeps its line and WrapText returns at
    // least one line for any text.
    lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int maxWidth,
                                  const MeasureWidth& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        WrapParagraph(paragraph, maxWidth, measure, lines);
        if (end == std::string_view::npos) break;
        // A break at the very end makes start equal to the text's size, which substr accepts; the
        // result is one more empty line. Thus "a\n" gives "a" and "".
        start = end + 1;
    }
    return lines;
}

MessageBoxLayout LayoutMessageBox(std::string_view text, std::string_view caption, int maxTextWidth,
                                  int lineHeight, const MeasureWidth& measure) {
    MessageBoxLayout layout;
    layout.lineHeight = lineHeight;
    layout.lines = WrapText(text, maxTextWidth, measure);

    int textWidth = 0;
    for (const std::string& line : layout.lines) textWidth = std::max(textWidth, measure(line));
    // The widest of four needs wins. A text 100 wide and a caption 40 wide ask for 132 and 72, the
    // button for 96 and the minimum for 178, so the box becomes 180 wide; a text 200 wide makes it
    // 234.
    const int inside =
        std::max({textWidth + 2 * MESSAGE_BOX_MARGIN, measure(caption) + 2 * MESSAGE_BOX_MARGIN,
                  MESSAGE_BOX_BUTTON_WIDTH + 2 * MESSAGE_BOX_MARGIN,
                  MESSAGE_BOX_MIN_WIDTH - 2 * MESSAGE_BOX_FRAME});
    layout.width = inside + 2 * MESSAGE_BOX_FRAME;

    const int left = MESSAGE_BOX_FRAME;
    const int right = layout.width - MESSAGE_BOX_FRAME;
    layout.captionBar = {left, MESSAGE_BOX_FRAME, right,
                         MESSAGE_BOX_FRAME + MESSAGE_BOX_CAPTION_HEIGHT};
    // One black line separates the caption bar from the body.
    const int bodyTop = layout.captionBar.bottom + 1;
    const int textHeight = static_cast<int>(layout.lines.size()) * lineHeight;
    layout.textBlock = {left + MESSAGE_BOX_MARGIN, bodyTop + MESSAGE_BOX_MARGIN,
                        right - MESSAGE_BOX_MARGIN, bodyTop + MESSAGE_BOX_MARGIN + textHeight};
    const int buttonLeft = (layout.width - MESSAGE_BOX_BUTTON_WIDTH) / 2;
    const int buttonTop = layout.textBlock.bottom + MESSAGE_BOX_MARGIN;
    layout.okButton = {buttonLeft, buttonTop, buttonLeft + MESSAGE_BOX_BUTTON_WIDTH,
                       buttonTop + MESSAGE_BOX_BUTTON_HEIGHT};
    layout.height = layout.okButton.bottom + MESSAGE_BOX_MARGIN * 3 / 4 + MESSAGE_BOX_FRAME;
    return layout;
}

}  // namespace platform
