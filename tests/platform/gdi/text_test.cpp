// Text through a context with a font of known metrics: where TextOut and DrawText put the text,
// background modes, justification, DrawText's line breaking, alignment and clipping.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "classic/gdi.h"
#include "platform/gdi/context.h"
#include "platform/gdi/objects.h"
#include "tests/platform/gdi/fake_font.h"

namespace platform {
namespace {

constexpr Pixel WHITE = MakePixel(255, 255, 255);
constexpr Pixel RED = MakePixel(255, 0, 0);
constexpr Pixel BLUE = MakePixel(0, 0, 255);

class TextTest : public testing::Test {
protected:
    void SetUp() override {
        hdc = OpenContext(surface, 2, 1, surface.Bounds());  // origin (2, 1)
        // The test and the font object share the fake font, so what the context draws can be read
        // from the test's own pointer.
        fontHandle = CreateFontObject(font);
        oldFont = SelectObject(hdc, fontHandle);
        ASSERT_TRUE(oldFont);
    }
    void TearDown() override {
        // The old font goes back first: while the fake one is selected, deleting it would be
        // refused.
        SelectObject(hdc, oldFont);
        EXPECT_EQ(DeleteObject(fontHandle), TRUE);
        CloseContext(hdc);
    }
    // The logical rectangle (left, top, right, bottom) as the surface sees it.
    static Rect OnSurface(int left, int top, int right, int bottom) {
        return Rect{left, top, right, bottom}.Offset(2, 1);
    }

    Surface surface{60, 40, WHITE};
    std::shared_ptr<FakeFont> font = std::make_shared<FakeFont>();
    HFONT fontHandle;
    HGDIOBJ oldFont;
    HDC hdc;
};

TEST_F(TextTest, TextOutOpaqueFillsTheCellThenDrawsTheGlyphs) {
    SetTextColor(hdc, RGB(255, 0, 0));
    SetBkColor(hdc, RGB(0, 0, 255));
    // Logical (1, 2) is surface (3, 3). Two characters make a cell of columns 3 to 8 and rows 3 to
    // 10; the glyph blocks cover rows 4 to 9 and the first two columns of each character.
    EXPECT_EQ(TextOut(hdc, 1, 2, "ab", 2), TRUE);
    ASSERT_EQ(font->drawn.size(), 1u);
    EXPECT_EQ(font->drawn[0], (DrawnText{"ab", 3, 3, surface.Bounds(), 0}));
    EXPECT_EQ(surface.At(3, 4), RED);    // first glyph
    EXPECT_EQ(surface.At(5, 4), BLUE);   // the gap of its cell
    EXPECT_EQ(surface.At(3, 3), BLUE);   // the cell's top row
    EXPECT_EQ(surface.At(8, 10), BLUE);  // the cell's last pixel
    EXPECT_EQ(surface.At(9, 4), WHITE);  // past the cell
    EXPECT_EQ(surface.At(3, 11), WHITE);
}

TEST_F(TextTest, TextOutTransparentDrawsOnlyTheGlyphs) {
    SetBkMode(hdc, TRANSPARENT);
    // A background colour is set to show that transparent mode ignores it: the pixels around the
    // glyphs stay white.
    SetBkColor(hdc, RGB(0, 0, 255));
    TextOut(hdc, 1, 2, "ab", 2);
    EXPECT_EQ(surface.At(3, 4), MakePixel(0, 0, 0));  // black text by default
    EXPECT_EQ(surface.At(5, 4), WHITE);
    EXPECT_EQ(surface.At(3, 3), WHITE);
}

TEST_F(TextTest, TextOutRefusesBadArguments) {
    EXPECT_EQ(TextOut(hdc, 0, 0, "ab", -1), FALSE);
    EXPECT_EQ(TextOut(hdc, 0, 0, nullptr, 2), FALSE);
    EXPECT_EQ(TextOut(HDC(), 0, 0, "ab", 2), FALSE);
    // No characters is a success, but like the refusals above it does not reach the font.
    EXPECT_EQ(TextOut(hdc, 0, 0, "ab", 0), TRUE);
    EXPECT_TRUE(font->drawn.empty());
}

TEST_F(TextTest, JustificationWidensTextOutAndTheExtentUntilReset) {
    EXPECT_EQ(GetTextExtent(hdc, "a b c", 5), static_cast<DWORD>(MAKELONG(15, 8)));
    SetTextJustification(hdc, 6, 2);  // 3 extra pixels after each space
    // Five characters take 15 pixels, and two spaces with 3 more each make it 21.
    EXPECT_EQ(GetTextExtent(hdc, "a b c", 5), static_cast<DWORD>(MAKELONG(21, 8)));
    SetBkColor(hdc, RGB(0, 0, 255));
    TextOut(hdc, 0, 0, "a b c", 5);
    ASSERT_EQ(font->drawn.size(), 1u);
    EXPECT_EQ(font->drawn[0].extraPerSpace, 3);
    EXPECT_EQ(surface.At(2 + 20, 1), BLUE);  // the opaque cell reaches the widened end
    EXPECT_EQ(surface.At(2 + 21, 1), WHITE);
    SetTextJustification(hdc, 0, 0);
    EXPECT_EQ(GetTextExtent(hdc, "a b c", 5), static_cast<DWORD>(MAKELONG(15, 8)));
    // Empty text has no width but keeps the height of the line.
    EXPECT_EQ(GetTextExtent(hdc, "", 0), static_cast<DWORD>(MAKELONG(0, 8)));
    EXPECT_EQ(GetTextExtent(HDC(), "a", 1), 0u);
}

TEST_F(TextTest, DrawTextWordBreakFillsLinesFromTheTopLeft) {
    RECT rect{0, 0, 20, 30};
    // Six characters take 18 of the 20 pixels, and the next word would not fit, so the text splits
    // into two lines. The result is their total height, 2 x 8, and the second line starts 8 rows
    // below the first, at surface row 9.
    EXPECT_EQ(DrawText(hdc, "abc de fgh ij", -1, &rect, DT_WORDBREAK), 16);
    const Rect clip = OnSurface(0, 0, 20, 30);
    EXPECT_EQ(font->drawn,
              (std::vector<DrawnText>{{"abc de", 2, 1, clip, 0}, {"fgh ij", 2, 9, clip, 0}}));
}

TEST_F(TextTest, DrawTextWordBreakEdgeCases) {
    struct Case {
        const char* name;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // At 3 pixels a character, "ab cd" needs exactly 15. A word that is too wide overflows its
    // line and is not split.
    const Case cases[] = {
        {"a word wider than the line stands alone", "abcdefgh x", 12, {"abcdefgh", "x"}},
        {"exactly the width fits", "ab cd", 15, {"ab cd"}},
        {"one pixel less breaks", "ab cd", 14, {"ab", "cd"}},
        {"spaces at a break are dropped", "ab    cd", 9, {"ab", "cd"}},
        {"leading spaces of a paragraph stay", "  ab", 30, {"  ab"}},
        {"line feeds break too", "ab\r\ncd\nef", 60, {"ab", "cd", "ef"}},
        {"an empty paragraph is an empty line", "ab\n\ncd", 60, {"ab", "", "cd"}},
    };
    for (const Case& test : cases) {
        font->drawn.clear();
        RECT rect{0, 0, static_cast<SHORT>(test.width), 39};
        const int height = DrawText(hdc, test.text, -1, &rect, DT_WORDBREAK);
        // Empty lines count towards the height although nothing is drawn for them: "ab", "" and
        // "cd" give 24 but two draw calls. That is why they are left out of the expected list
        // below.
        EXPECT_EQ(height, 8 * static_cast<int>(test.lines.size())) << test.name;
        std::vector<std::string> drawn;
        for (const DrawnText& line : font->drawn) drawn.push_back(line.text);
        std::vector<std::string> expected;
        for (const std::string& line : test.lines) {
            if (!line.empty()) expected.push_back(line);
        }
        EXPECT_EQ(drawn, expected) << test.name;
    }
}

TEST_F(TextTest, DrawTextSingleLineCentredBothWays) {
    RECT rect{0, 0, 31, 20};
    EXPECT_EQ(DrawText(hdc, "Please", -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER), 8);
    ASSERT_EQ(font->drawn.size(), 1u);
    // The text is 18 pixels wide, and the odd remainder of 13 rounds down to 6, which gives
    // surface x 8.
    EXPECT_EQ(font->drawn[0].x, 2 + (31 - 18) / 2);
    EXPECT_EQ(font->drawn[0].y, 1 + (20 - 8) / 2);
    // A single line keeps its line feeds and does not break.
    font->drawn.clear();
    RECT narrow{0, 0, 3, 20};
    EXPECT_EQ(DrawText(hdc, "a b\nc", -1, &narrow, DT_SINGLELINE | DT_WORDBREAK), 8);
    ASSERT_EQ(font->drawn.size(), 1u);
    EXPECT_EQ(font->drawn[0].text, "a b\nc");
}

TEST_F(TextTest, DrawTextAlignsEachLine) {
    RECT rect{10, 5, 40, 30};
    // No DT_WORDBREAK here: line feeds start a new line even without it.
    DrawText(hdc, "ab\ncdef", -1, &rect, DT_RIGHT);
    ASSERT_EQ(font->drawn.size(), 2u);
    // The lines are 6 and 12 pixels wide and are aligned one by one, so they end at the same right
    // edge but start at surface x 36 and 30.
    EXPECT_EQ(font->drawn[0].x, 2 + 40 - 6);
    EXPECT_EQ(font->drawn[1].x, 2 + 40 - 12);
    font->drawn.clear();
    DrawText(hdc, "ab\ncdef", -1, &rect, DT_CENTER);
    EXPECT_EQ(font->drawn[0].x, 2 + 10 + (30 - 6) / 2);
    EXPECT_EQ(font->drawn[1].x, 2 + 10 + (30 - 12) / 2);
    EXPECT_EQ(font->drawn[1].y, 1 + 5 + 8);
}

TEST_F(TextTest, DrawTextClipsToItsRectangleUnlessToldNot) {
    SetBkMode(hdc, TRANSPARENT);
    RECT rect{0, 0, 20, 10};  // room for one line and a bit
    // Seven characters need 21 pixels, one too many, so "def" moves to a second line. The height
    // is that of both lines, even though the rectangle shows just 10 of the 16 rows.
    EXPECT_EQ(DrawText(hdc, "abc def", -1, &rect, DT_WORDBREAK), 16);
    // The second line's cell starts at surface row 9 and its glyphs at row 10, the last row inside
    // the clip.
    EXPECT_EQ(surface.At(2, 1 + 9), MakePixel(0, 0, 0));  // second line, inside the rectangle
    EXPECT_EQ(surface.At(2, 1 + 10), WHITE);              // ... and cut at its bottom
    font->drawn.clear();
    DrawText(hdc, "abc def", -1, &rect, DT_WORDBREAK | DT_NOCLIP);
    EXPECT_EQ(surface.At(2, 1 + 10), MakePixel(0, 0, 0));
    // Without the rectangle's clip, the context's own still applies, here the whole surface.
    EXPECT_EQ(font->drawn[1].clip, surface.Bounds());
}

TEST_F(TextTest, DrawTextLengthAndOpaqueBackground) {
    SetBkColor(hdc, RGB(0, 0, 255));
    RECT rect{0, 0, 40, 20};
    // A length of 3 cuts the text short, whereas the -1 used elsewhere means up to the terminating
    // zero.
    EXPECT_EQ(DrawText(hdc, "abcdef", 3, &rect, 0), 8);
    ASSERT_EQ(font->drawn.size(), 1u);
    EXPECT_EQ(font->drawn[0].text, "abc");
    EXPECT_EQ(surface.At(2 + 2, 1), BLUE);  // the line's cell is filled in opaque mode
    // The background ends with the text, 9 pixels on, not at the edge of the 40-pixel rectangle.
    EXPECT_EQ(surface.At(2 + 9, 1), WHITE);
    EXPECT_EQ(DrawText(hdc, "abc", -1, nullptr, 0), 0);
}

}  // namespace
}  // namespace platform
