// Where DrawText puts its lines: breaking a text into lines at line feeds and, when asked, between
// words at a width. Measures through a Font and draws nothing.
#pragma once

#include <string_view>
#include <vector>

#include "platform/raster/font.h"

namespace platform {

struct TextLine {
    std::string_view text;
    int width = 0;
};

enum class LineBreaking { SingleLine, AtLineFeeds, BetweenWords };

// Lines in order. A line feed (with or without a carriage return before it) ends a line unless the
// text is a single line; breaking between words fills each line with as many words as fit in
// maxWidth, drops the spaces at each break, and puts a word wider than maxWidth alone on its line.
std::vector<TextLine> BreakText(std::string_view text, const Font& font, int maxWidth,
                                LineBreaking breaking);

}  // namespace platform
