// Test helper: a font of known metrics that records what it is asked to draw. Every character
// advances 3 pixels; a cell is 8 pixels high (ascent 6, descent 2); a drawn character is a solid
// 2 x 6 block at the left of its cell, one pixel below the cell's top, and a space draws nothing.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/font.h"

namespace platform {

struct DrawnText {
    std::string text;
    int x = 0;
    int y = 0;
    Rect clip;
    int extraPerSpace = 0;
    friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

class FakeFont : public Font {
public:
    static constexpr int ADVANCE = 3;
    static constexpr int ASCENT = 6;
    static constexpr int DESCENT = 2;

    TextSize Measure(std::string_view text) const override {
        return {ADVANCE * static_cast<int>(text.size()), ASCENT + DESCENT};
    }
    int Ascent() const override { return ASCENT; }
    int Descent() const override { return DESCENT; }
    int InternalLeading() const override { return 1; }
    void Draw(Surface& surface, int x, int y, std::string_view text, Pixel color, const Rect& clip,
              int extraPerSpace) const override {
        drawn.push_back({std::string(text), x, y, clip, extraPerSpace});
        for (const char character : text) {
            if (character != ' ') surface.FillRect({x, y + 1, x + 2, y + 7}, color, clip);
            x += ADVANCE + (character == ' ' ? extraPerSpace : 0);
        }
    }
    void FillCell(Surface& surface, int x, int y, std::string_view text, Pixel color,
                  const Rect& clip, int extraPerSpace) const override {
        const int width = Measure(text).width + extraPerSpace * static_cast<int>(std::count(
                                                                    text.begin(), text.end(), ' '));
        surface.FillRect({x, y, x + width, y + ASCENT + DESCENT}, color, clip);
    }

    mutable std::vector<DrawnText> drawn;
};

}  // namespace platform
