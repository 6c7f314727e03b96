// Line breaking for DrawText (text_layout.h). Measures each candidate line whole, which is
// quadratic in the words of a paragraph and of no account for the short texts of a window.
#include "platform/gdi/text_layout.h"

namespace platform {

namespace {

std::string_view TrimTrailingSpaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The end of the next word: past any spaces, then past the word's own characters.
std::size_t NextWordEnd(std::string_view paragraph, std::size_t from) {
    while (from < paragraph.size() && paragraph[from] == ' ') ++from;
    while (from < paragraph.size() && paragraph[from] != ' ') ++from;
    return from;
}

void BreakBetweenWords(std::string_view paragraph, const Font& font, int maxWidth,
                       std::vector<TextLine>& lines) {
    std::size_t start = 0;
    do {
        std::size_t end = NextWordEnd(paragraph, start);  // a line always takes its first word
        while (end < paragraph.size()) {
            const std::size_t longer = NextWordEnd(paragraph, end);
            if (font.Measure(TrimTrailingSpaces(paragraph.substr(start, longer - start))).width >
                maxWidth)
                break;
            end = longer;
        }
        const std::string_view line = TrimTrailingSpaces(paragraph.substr(start, end - start));
        lines.push_back({line, font.Measure(line).width});
        start = end;
        while (start < paragraph.size() && paragraph[start] == ' ') ++start;
    } while (start < paragraph.size());
}

}  // namespace

std::vector<TextLine> BreakText(std::string_view text, const Font& font, int maxWidth,
                                LineBreaking breaking) {
    std::vector<TextLine> lines;
    if (breaking == LineBreaking::SingleLine) {
        lines.push_back({text, font.Measure(text).width});
        return lines;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, feed == std::string_view::npos ? text.npos : feed - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (breaking == LineBreaking::BetweenWords && !paragraph.empty()) {
            BreakBetweenWords(paragraph, font, maxWidth, lines);
        } else {
            lines.push_back({paragraph, font.Measure(paragraph).width});
        }
        // A line feed that ends the text ends its last line and opens no new one.
        if (feed == std::string_view::npos || feed + 1 == text.size()) break;
        start = feed + 1;
    }
    return lines;
}

}  // namespace platform
