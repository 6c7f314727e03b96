// The object table and the stock objects: the classic stock pens, brushes, the system font and the
// default palette of the twenty static colours. Leans on the font layer only when a font is first
// used.
#include "platform/gdi/objects.h"

#include <array>
#include <cassert>

namespace platform {

namespace {

// Pens, brushes, fonts and palettes live by value in two maps keyed by WORD id. The constructor
// fills the stock map from 0xFF00 up, and Add fills the other with ids from 0x0100 to 0xFEFF. The
// ranges do not meet, so Find can search one map after the other, and Remove, which erases from
// the made objects alone, cannot drop a stock one. A font object holds a request until Get opens
// it, or an open font from CreateFontObject.
constexpr std::array<PaletteColor, 20> DEFAULT_PALETTE_COLORS{{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

}  // namespace

const Font& FontObject::Get() const {
    // The result is kept in the mutable member, so later calls return the same font. One put there
    // by CreateFontObject is used as it is, and its request is not read.
    if (!font) font = isSystemFont ? SystemFont() : OpenFont(request);
    assert(font && "the font layer promises a font for every request");
    return *font;
}

ObjectTable::ObjectTable() {
    const auto addStock = [this](StockObject index, GdiObject object) {
        // SystemFont, index 13, gets id 0xFF0D.
        stock.emplace(static_cast<WORD>(STOCK_BASE + static_cast<int>(index)), std::move(object));
    };
    addStock(StockObject::WhiteBrush, BrushObject{false, MakePixel(255, 255, 255)});
    addStock(StockObject::LightGrayBrush, BrushObject{false, MakePixel(192, 192, 192)});
    addStock(StockObject::GrayBrush, BrushObject{false, MakePixel(128, 128, 128)});
    addStock(StockObject::DarkGrayBrush, BrushObject{false, MakePixel(64, 64, 64)});
    addStock(StockObject::BlackBrush, BrushObject{false, MakePixel(0, 0, 0)});
    addStock(StockObject::NullBrush, BrushObject{true, 0});
    addStock(StockObject::WhitePen, PenObject{PenStyle::Solid, 1, MakePixel(255, 255, 255)});
    addStock(StockObject::BlackPen, PenObject{PenStyle::Solid, 1, MakePixel(0, 0, 0)});
    addStock(StockObject::NullPen, PenObject{PenStyle::Null, 1, 0});
    FontObject systemFont;
    systemFont.isSystemFont = true;
    systemFont.request.weight = 700;
    addStock(StockObject::SystemFont, std::move(systemFont));
    addStock(StockObject::DefaultPalette,
             PaletteObject{{DEFAULT_PALETTE_COLORS.begin(), DEFAULT_PALETTE_COLORS.end()}});
}

WORD ObjectTable::Add(GdiObject object) {
    // Tries each of the 65024 ids at most once, so a full table ends the loop.
    for (int tried = 0; tried <= LAST_MADE_ID - FIRST_MADE_ID; ++tried) {
        const WORD id = nextId;
        nextId = nextId == LAST_MADE_ID ? FIRST_MADE_ID : static_cast<WORD>(nextId + 1);
        // When the id is taken, try_emplace leaves its argument unmoved, so the object is still
        // whole for the next try.
        if (objects.try_emplace(id, std::move(object)).second) return id;
    }
    return 0;
}

// The pointer survives later Adds, since a rehash does not move the map's elements; it dangles
// once the id is removed.
GdiObject* ObjectTable::Find(WORD id) {
    if (const auto made = objects.find(id); made != objects.end()) return &made->second;
    if (const auto found = stock.find(id); found != stock.end()) return &found->second;
    return nullptr;
}

bool ObjectTable::Remove(WORD id) { return objects.erase(id) == 1; }

bool ObjectTable::IsStock(WORD id) const { return stock.contains(id); }

WORD ObjectTable::Stock(int index) const {
    // Keeps the sum within a WORD: 0xFF00 + 0xFF is 0xFFFF, while index 256 would wrap to 0.
    if (index < 0 || index > 0xFF) return 0;
    const WORD id = static_cast<WORD>(STOCK_BASE + index);
    return stock.contains(id) ? id : 0;
}

// Never destroyed: fonts held here must not be released after the font layer's own statics are
// gone at exit.
ObjectTable& Objects() {
    static ObjectTable* const table = new ObjectTable();
    return *table;
}

HFONT CreateFontObject(std::shared_ptr<const Font> font) {
    assert(font && "a font object needs a font");
    FontObject object;
    object.font = std::move(font);
    return HFONT(Objects().Add(std::move(object)));
}

}  // namespace platform
