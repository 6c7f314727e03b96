// Contexts and drawing objects: the defaults of a new context, what SelectObject and SelectPalette
// hand back, DeleteObject's refusals and the live counts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "classic/gdi.h"
#include "platform/gdi/context.h"
#include "platform/gdi/objects.h"
#include "platform/raster/font.h"

namespace platform {
namespace {

// Exercises device contexts and the pens, brushes, fonts and palettes selected into them, mostly
// by what the calls hand back. Setters and selections return the value they replace, so a default
// is read by setting something else, and a failure shows as 0 or an empty handle. An object has to
// be deselected before it can be deleted. The fixture notes the live counts before it opens its
// context and compares them after closing it, so a test that leaves a context or an object behind
// fails in TearDown.
class ContextTest : public testing::Test {
protected:
    void SetUp() override {
        contextsBefore = LiveContextCount();
        objectsBefore = LiveObjectCount();
        hdc = OpenContext(surface, 0, 0, surface.Bounds());
        ASSERT_TRUE(hdc);
    }
    void TearDown() override {
        CloseContext(hdc);
        EXPECT_EQ(LiveContextCount(), contextsBefore);
        EXPECT_EQ(LiveObjectCount(), objectsBefore);
    }

    Surface surface{8, 8};
    HDC hdc;
    int contextsBefore = 0;
    int objectsBefore = 0;
};

TEST_F(ContextTest, NewContextHasTheClassicDefaults) {
    // MM_TEXT is set over itself: the result still shows the mode that was in force before.
    EXPECT_EQ(SetMapMode(hdc, MM_TEXT), MM_TEXT);
    EXPECT_EQ(SetBkMode(hdc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetTextColor(hdc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(hdc, RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(SetStretchBltMode(hdc, COLORONCOLOR), BLACKONWHITE);
    EXPECT_EQ(MoveTo(hdc, 3, 4), 0u);

    const HGDIOBJ blackPen = GetStockObject(BLACK_PEN);
    const HGDIOBJ nullBrush = GetStockObject(NULL_BRUSH);
    EXPECT_EQ(SelectObject(hdc, GetStockObject(WHITE_PEN)), blackPen);
    EXPECT_EQ(SelectObject(hdc, nullBrush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(hdc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectPalette(hdc, GetStockObject(DEFAULT_PALETTE), FALSE),
              GetStockObject(DEFAULT_PALETTE));
    // The result is the number of entries in the selected palette, here the default one.
    EXPECT_EQ(RealizePalette(hdc), 20);
}

TEST_F(ContextTest, AttributeSettersRefuseWhatDoesNotExist) {
    EXPECT_EQ(SetMapMode(hdc, 2), 0);
    EXPECT_EQ(SetBkMode(hdc, 3), 0);
    EXPECT_EQ(SetStretchBltMode(hdc, 4), 0);
    EXPECT_EQ(SetBkMode(hdc, TRANSPARENT), OPAQUE);  // the refusal changed nothing
    // A handle value away from the open context's own, to stand for a context that does not exist.
    const HDC stale(static_cast<WORD>(hdc.value + 1000));
    EXPECT_EQ(SetBkMode(stale, OPAQUE), 0);
    // Black is also 0, so this result alone does not tell a failure from a previous black text
    // colour.
    EXPECT_EQ(SetTextColor(stale, 0), 0u);
    EXPECT_EQ(SetTextJustification(stale, 1, 1), 0);
    EXPECT_EQ(ContextSurface(stale), nullptr);
    EXPECT_EQ(ContextSurface(hdc), &surface);
}

TEST(StockObjectTest, EveryClassicStockObjectExistsAndOthersDoNot) {
    for (const int index :
         {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
          BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_PALETTE}) {
        EXPECT_TRUE(GetStockObject(index)) << index;
    }
    // By the classic numbering 9 is a gap between the stock pens and the fonts, while -1 and 1000
    // lie outside the range at either end.
    EXPECT_FALSE(GetStockObject(9));
    EXPECT_FALSE(GetStockObject(-1));
    EXPECT_FALSE(GetStockObject(1000));
}

TEST_F(ContextTest, SelectObjectReturnsThePreviousObjectOfTheSameKind) {
    const HPEN red = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    ASSERT_TRUE(red);
    ASSERT_TRUE(blue);
    EXPECT_EQ(LiveObjectCount(), objectsBefore + 2);

    // The handle's kind decides what is replaced: the pen hands back the old pen and leaves the
    // brush alone, and the brush the other way round.
    const HGDIOBJ oldPen = SelectObject(hdc, red);
    const HGDIOBJ oldBrush = SelectObject(hdc, blue);
    EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
    // The old objects go back first, because DeleteObject refuses an object that is still
    // selected.
    EXPECT_EQ(SelectObject(hdc, oldPen), red);
    EXPECT_EQ(SelectObject(hdc, oldBrush), blue);
    EXPECT_EQ(DeleteObject(red), TRUE);
    EXPECT_EQ(DeleteObject(blue), TRUE);
}

TEST_F(ContextTest, SelectObjectFailsForBadHandlesAndPalettes) {
    EXPECT_FALSE(SelectObject(hdc, HGDIOBJ()));
    // A number that was not obtained from any create call.
    EXPECT_FALSE(SelectObject(hdc, HGDIOBJ(0x1234)));
    EXPECT_FALSE(SelectObject(HDC(), GetStockObject(BLACK_PEN)));
    // A palette is selected only with SelectPalette, and SelectPalette takes nothing else.
    EXPECT_FALSE(SelectObject(hdc, GetStockObject(DEFAULT_PALETTE)));
    EXPECT_FALSE(SelectPalette(hdc, GetStockObject(BLACK_PEN), FALSE));
    const HPEN pen = CreatePen(PS_SOLID, 1, 0);
    ASSERT_EQ(DeleteObject(pen), TRUE);
    EXPECT_FALSE(SelectObject(hdc, pen));  // stale
}

TEST_F(ContextTest, DeleteObjectRefusesStockSelectedAndStaleObjects) {
    EXPECT_EQ(DeleteObject(GetStockObject(BLACK_PEN)), FALSE);
    EXPECT_EQ(DeleteObject(GetStockObject(DEFAULT_PALETTE)), FALSE);
    EXPECT_EQ(DeleteObject(HGDIOBJ()), FALSE);

    const HPEN pen = CreatePen(PS_SOLID, 1, 0);
    const HDC other = OpenContext(surface, 0, 0, surface.Bounds());
    // The pen goes into the second context and not into the fixture's, so the refusal below has to
    // take account of more than one context.
    SelectObject(other, pen);
    EXPECT_EQ(DeleteObject(pen), FALSE);  // still selected, in another context
    EXPECT_EQ(LiveObjectCount(), objectsBefore + 1);
    CloseContext(other);  // closing deselects without deleting
    EXPECT_EQ(LiveObjectCount(), objectsBefore + 1);
    EXPECT_EQ(DeleteObject(pen), TRUE);
    EXPECT_EQ(DeleteObject(pen), FALSE);  // already gone
}

// A null pen may have any of the usual widths and a solid pen may have width 0, but a negative
// width is refused. The count rises by two for four calls, so a refused pen leaves no object
// behind. This test has no fixture and checks its own balance at the end.
TEST(ObjectCreationTest, PenStylesAndWidths) {
    const int before = LiveObjectCount();
    const HPEN nullPen = CreatePen(PS_NULL, 3, 0);
    const HPEN thin = CreatePen(PS_SOLID, 0, 0);
    EXPECT_TRUE(nullPen);
    EXPECT_TRUE(thin);
    EXPECT_FALSE(CreatePen(PS_SOLID, -1, 0));
    EXPECT_FALSE(CreatePen(1, 1, 0));  // dashes are not drawn here
    EXPECT_EQ(LiveObjectCount(), before + 2);
    DeleteObject(nullPen);
    DeleteObject(thin);
    EXPECT_EQ(LiveObjectCount(), before);
}

TEST_F(ContextTest, PalettesAreCopiedSelectedAndRealised) {
    // LOGPALETTE declares room for a single entry, so the second and third lie in the member
    // directly behind it, and the count of 3 covers both members.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[2];
    } logical{{PALETTE_VERSION, 3, {{10, 20, 30, 0}}}, {{1, 2, 3, 0}, {4, 5, 6, 0}}};
    const HPALETTE palette = CreatePalette(&logical.header);
    ASSERT_TRUE(palette);
    logical.header.palNumEntries = 0;  // the palette holds its own copy
    EXPECT_EQ(SelectPalette(hdc, palette, FALSE), GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(hdc), 3);
    // Refused while the palette is selected; putting the default back on the next line makes the
    // deletion possible.
    EXPECT_EQ(DeleteObject(palette), FALSE);
    EXPECT_EQ(SelectPalette(hdc, GetStockObject(DEFAULT_PALETTE), FALSE), palette);
    EXPECT_EQ(DeleteObject(palette), TRUE);

    EXPECT_FALSE(CreatePalette(nullptr));
    EXPECT_FALSE(CreatePalette(&logical.header));  // no entries
    // The count is valid again here, so the version is what gets this one refused. In the call
    // before, the version was right and the count, set to 0 above, was the reason.
    logical.header = {0x200, 1, {{0, 0, 0, 0}}};
    EXPECT_FALSE(CreatePalette(&logical.header));  // wrong version
}

TEST_F(ContextTest, FontsAreMadeSelectedAndDeleted) {
    LOGFONT request{};
    // In a LOGFONT a negative height asks for a character height, a positive one for the height of
    // the cell.
    request.lfHeight = -9;
    std::snprintf(request.lfFaceName, sizeof request.lfFaceName, "Arial");
    const HFONT font = CreateFontIndirect(&request);
    ASSERT_TRUE(font);
    EXPECT_FALSE(CreateFontIndirect(nullptr));
    EXPECT_EQ(SelectObject(hdc, font), GetStockObject(SYSTEM_FONT));
    // A font follows the same rule as a pen: no deletion until another font has taken its place in
    // the context.
    EXPECT_EQ(DeleteObject(font), FALSE);
    EXPECT_EQ(SelectObject(hdc, GetStockObject(SYSTEM_FONT)), font);
    EXPECT_EQ(DeleteObject(font), TRUE);
}

TEST(FontRequestTest, LogFontFieldsBecomeTheRequest) {
    LOGFONT font{};
    FontRequest defaults = FontRequestOf(font);
    EXPECT_EQ(defaults.family, FontRequest{}.family);  // no face name: the default family
    EXPECT_EQ(defaults.weight, 400);                   // FW_DONTCARE
    EXPECT_EQ(defaults.height, 0);

    // A negative height passes through with its sign, FW_BOLD becomes 700 and the escapement stays
    // in tenths of a degree, so 2700 is 270 degrees.
    font.lfHeight = -9;
    font.lfWeight = FW_BOLD;
    font.lfItalic = 1;
    font.lfEscapement = 2700;
    font.lfOrientation = 900;                        // has no say
    // A reader that looked for a terminating zero would run on into the memory behind the field;
    // the request must hold exactly LF_FACESIZE letters.
    std::memset(font.lfFaceName, 'A', LF_FACESIZE);  // fills the field, no terminating zero
    const FontRequest request = FontRequestOf(font);
    EXPECT_EQ(request, (FontRequest{std::string(LF_FACESIZE, 'A'), -9, 700, true, 2700}));
}

TEST_F(ContextTest, TextIsMeasuredWithTheSystemFontUntilAnotherIsSelected) {
    const char* text = "Generations";
    const TextSize system = SystemFont()->Measure(text);
    // The extent packs the width into the low word and the height into the high word; 11 is the
    // length of the text.
    EXPECT_EQ(GetTextExtent(hdc, text, 11),
              static_cast<DWORD>(MAKELONG(system.width, system.height)));

    LOGFONT request{};
    request.lfHeight = -9;
    std::snprintf(request.lfFaceName, sizeof request.lfFaceName, "Arial");
    const HFONT font = CreateFontIndirect(&request);
    const HGDIOBJ old = SelectObject(hdc, font);
    // Opens the font straight from the same request, so the expected size does not depend on the
    // context.
    const TextSize small = OpenFont(FontRequestOf(request))->Measure(text);
    EXPECT_EQ(GetTextExtent(hdc, text, 11),
              static_cast<DWORD>(MAKELONG(small.width, small.height)));
    // Without a difference in size, the check above would also pass with the system font still
    // selected.
    EXPECT_NE(small, system);
    SelectObject(hdc, old);
    DeleteObject(font);
}

TEST(ContextCountTest, ContextsAreCountedAndStaleHandlesFail) {
    Surface surface(4, 4);
    const int before = LiveContextCount();
    const HDC first = OpenContext(surface, 0, 0, surface.Bounds());
    const HDC second = OpenContext(surface, 1, 1, {0, 0, 2, 2});
    EXPECT_NE(first, second);
    EXPECT_EQ(LiveContextCount(), before + 2);
    CloseContext(first);
    CloseContext(first);  // twice is harmless
    // The second close must neither lower the count again nor close the other context.
    EXPECT_EQ(LiveContextCount(), before + 1);
    EXPECT_EQ(SetBkMode(first, OPAQUE), 0);
    CloseContext(second);
    EXPECT_EQ(LiveContextCount(), before);
}

}  // namespace
}  // namespace platform
