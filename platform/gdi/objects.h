// The drawing objects behind GDI handles: pens, brushes, fonts and palettes in one table of
// small typed ids, with the stock objects made once and never deleted. Knows nothing of
// contexts; the rules on selection (what may be deleted) live with the classic functions.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

#include "classic/gdi.h"
#include "classic/types.h"
#include "platform/raster/font.h"
#include "platform/raster/surface.h"

namespace platform {

enum class PenStyle { Solid, Null };

struct PenObject {
    PenStyle style = PenStyle::Solid;
    int width = 1;  // pixels; a requested width of 0 is stored as 1
    Pixel color = 0;
};

struct BrushObject {
    bool hollow = false;  // NULL_BRUSH: paints nothing
    Pixel color = 0;
};

struct FontObject {
    FontRequest request;
    bool isSystemFont = false;
    // Opened on first use, so that making a font costs nothing until it measures or draws.
    mutable std::shared_ptr<const Font> font;
    const Font& Get() const;
};

struct PaletteColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
    friend bool operator==(const PaletteColor&, const PaletteColor&) = default;
};

struct PaletteObject {
    std::vector<PaletteColor> entries;
};

using GdiObject = std::variant<PenObject, BrushObject, FontObject, PaletteObject>;

// The stock objects, by their GetStockObject index.
enum class StockObject {
    WhiteBrush = 0,
    LightGrayBrush = 1,
    GrayBrush = 2,
    DarkGrayBrush = 3,
    BlackBrush = 4,
    NullBrush = 5,
    WhitePen = 6,
    BlackPen = 7,
    NullPen = 8,
    SystemFont = 13,
    DefaultPalette = 15,
};

class ObjectTable {
public:
    ObjectTable();

    // A new object's id, or 0 when every id is taken.
    WORD Add(GdiObject object);
    GdiObject* Find(WORD id);
    template <class T>
    T* FindAs(WORD id) {
        GdiObject* object = Find(id);
        return object ? std::get_if<T>(object) : nullptr;
    }
    // Whether the id names a live object; stock objects are never removed.
    bool Remove(WORD id);
    bool IsStock(WORD id) const;
    // The id of a stock object, 0 for an index that names none.
    WORD Stock(int index) const;
    int LiveCount() const { return static_cast<int>(objects.size()); }

private:
    // Stock objects sit at the top of the id space, made objects below them; an id is not given
    // out again until the cycle comes round, so a stale handle keeps failing for a long time.
    static constexpr WORD STOCK_BASE = 0xFF00;
    static constexpr WORD FIRST_MADE_ID = 0x0100;
    static constexpr WORD LAST_MADE_ID = 0xFEFF;

    std::unordered_map<WORD, GdiObject> objects;
    std::unordered_map<WORD, GdiObject> stock;
    WORD nextId = FIRST_MADE_ID;
};

ObjectTable& Objects();

// A font object for a font already opened by other means (a control's own face, or a test's
// font with known metrics); deleted with DeleteObject like any other.
HFONT CreateFontObject(std::shared_ptr<const Font> font);

// What a LOGFONT asks of the font layer: face name, height (negative: character height), weight
// (FW_DONTCARE is normal), italic and escapement; the other fields have no say here.
FontRequest FontRequestOf(const LOGFONT& font);

// COLORREF (red in the low byte) to a surface pixel; the high byte (palette-index flags) is not
// interpreted, since every surface is true colour.
constexpr Pixel ColorToPixel(COLORREF color) {
    return MakePixel(static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
                     static_cast<std::uint8_t>(color >> 16));
}

}  // namespace platform
