// Fonts: faces found by family name through fontconfig, rendered by FreeType into coverage
// masks, cached per size and angle, and drawn into a surface in one colour.
//
// Coordinates are surface pixels, y downward. A text is placed by the upper-left corner of its
// first character cell as it stands before turning; the turn is counter-clockwise about that point.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/raster/surface.h"

namespace platform {

struct FontRequest {
    std::string family = "sans-serif";
    // < 0: the character height (cell height less internal leading); > 0: the cell height.
    int height = 0;
    int weight = 400;   // 100 to 900; 700 and up is bold
    bool italic = false;
    int escapement = 0; // tenths of a degree, counter-clockwise
    friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

struct TextSize {
    int width = 0;   // advance along the baseline, in pixels
    int height = 0;  // cell height: ascent + descent
};

class Font {
public:
    virtual ~Font() = default;
    // Unturned metrics, as the text would measure with escapement 0.
    virtual TextSize Measure(std::string_view text) const = 0;
    virtual int Ascent() const = 0;
    virtual int Descent() const = 0;
    virtual int InternalLeading() const = 0;
    // Draws the text with its cell's upper-left corner (before turning) at (x, y); extra pixels
    // are added after every space (text justification). Only pixels inside clip change.
    virtual void Draw(Surface& surface, int x, int y, std::string_view text, Pixel color,
                      const Rect& clip, int extraPerSpace = 0) const = 0;
    // Fills the turned cell rectangle of the text with the colour (opaque background mode).
    virtual void FillCell(Surface& surface, int x, int y, std::string_view text, Pixel color,
                          const Rect& clip) const = 0;
};

// The font that best matches the request; never null: a family that cannot be found falls back
// to another sans face, and with no usable face at all to a built-in bitmap face. Faces are
// opened once per process and sizes cached.
std::shared_ptr<const Font> OpenFont(const FontRequest& request);

// The classic system font: a bold proportional sans with a 16-pixel cell.
std::shared_ptr<const Font> SystemFont();

// For the benchmark's check that warm text opens no font file.
int FontFilesOpened();

}  // namespace platform
