// Fonts: faces found by family name through fontconfig, rendered by FreeType into coverage
// masks, cached per size and angle, and drawn into a surface in one colour.
//
// Coordinates are surface pixels, y downward. A text is placed by the upper-left corner of its
// first character cell as it stands before turning; the turn is counter-clockwise about that point.
// For a text of width w and cell height h drawn at (x, y), the cell covers:
//   escapement    0: [x, x+w) x [y, y+h), reading left to right, tops up;
//   escapement  900: [x, x+h) x [y-w, y), reading bottom to top, tops facing left;
//   escapement 1800: [x-w, x) x [y-h, y), reading right to left, upside down;
//   escapement 2700: [x-h, x) x [y, y+w), reading top to bottom, tops facing right.
// Quarter turns are exact: the pixels are those of the upright text turned. Other angles are
// rendered turned by FreeType.
//
// Text is one byte per character in the Western ANSI code page (1252).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/raster/surface.h"

namespace platform {

struct FontRequest {
    std::string family = "sans-serif";
    // < 0: the character height (cell height less internal leading); > 0: the cell height;
    // 0: a cell of 16 pixels. Magnitudes above 1000 are drawn at 1000.
    int height = 0;
    int weight = 400;  // 100 to 900; 700 and up is bold
    bool italic = false;
    int escapement = 0;  // tenths of a degree, counter-clockwise
    friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

struct TextSize {
    int width = 0;   // advance along the baseline, in pixels
    int height = 0;  // cell height: ascent + descent
    friend bool operator==(const TextSize&, const TextSize&) = default;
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
    // Fills the turned cell rectangle of the text, as Draw would lay it out with the same extra
    // pixels per space, with the colour (opaque background mode). Only pixels inside clip change.
    virtual void FillCell(Surface& surface, int x, int y, std::string_view text, Pixel color,
                          const Rect& clip, int extraPerSpace = 0) const = 0;
};

// The font that best matches the request; never null: a family that cannot be found falls back
// to another sans face, and with no usable face at all to a built-in face of hollow boxes. Faces
// are opened once per process; recent fonts and their glyphs are kept. Weight 700 and up asks for
// a bold face, emboldened by FreeType when the family has none.
std::shared_ptr<const Font> OpenFont(const FontRequest& request);

// The classic system font: a bold proportional sans with a 16-pixel cell.
std::shared_ptr<const Font> SystemFont();

// Font files opened so far (FreeType face opens, failed ones included): the check that warm text
// opens no file.
int FontFilesOpened();

}  // namespace platform
