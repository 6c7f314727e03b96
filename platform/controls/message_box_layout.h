// Where everything of a message box goes: the text broken into lines, the box's size, its
// caption bar, the text block and the OK button, all worked out before the box is created
// (the window system has no way to resize a window afterwards).
//
// Leans on nothing but a width measure for the system font, so it is worked out (and tested)
// without windows. Coordinates are pixels of the box's client area, which is the whole box.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/surface.h"

namespace platform {

// Width in pixels of a text in the font the box is drawn with.
using MeasureWidth = std::function<int(std::string_view text)>;

constexpr int MESSAGE_BOX_FRAME = 1;
constexpr int MESSAGE_BOX_CAPTION_HEIGHT = 20;
constexpr int MESSAGE_BOX_MARGIN = 16;
constexpr int MESSAGE_BOX_MIN_WIDTH = 180;
constexpr int MESSAGE_BOX_BUTTON_WIDTH = 64;
constexpr int MESSAGE_BOX_BUTTON_HEIGHT = 24;

struct MessageBoxLayout {
    int width = 0;
    int height = 0;
    Rect captionBar;  // inside the frame, above the separating line
    std::vector<std::string> lines;
    Rect textBlock;  // the lines, each centred across it
    int lineHeight = 0;
    Rect okButton;
};

// Breaks the text at spaces so that no line is wider than maxWidth; a single word wider than
// that is broken between characters. Line breaks in the text ('\n', "\r\n") are kept.
std::vector<std::string> WrapText(std::string_view text, int maxWidth, const MeasureWidth& measure);

// The box for the text and caption: as wide as its longest line and its caption need (at least
// MESSAGE_BOX_MIN_WIDTH), with lines no wider than maxTextWidth.
MessageBoxLayout LayoutMessageBox(std::string_view text, std::string_view caption, int maxTextWidth,
                                  int lineHeight, const MeasureWidth& measure);

}  // namespace platform
