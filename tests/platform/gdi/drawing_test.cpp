// Lines and areas through a context: the current position, the selected pen and brush, the
// context's origin and clip.
#include <gtest/gtest.h>

#include "classic/gdi.h"
#include "platform/gdi/context.h"
#include "tests/platform/raster/pixel_picture.h"

namespace platform {
namespace {

// Draws lines, filled areas and rectangles through a device context and compares the whole surface
// with a picture in which '#' marks the pixels of one given colour. The context's origin is at
// surface (1, 1), so a logical point appears one column right and one row down in the pictures.
// The tests rely on the default black pen and white brush wherever they select nothing else.
constexpr Pixel BLACK = MakePixel(0, 0, 0);
constexpr Pixel WHITE = MakePixel(255, 255, 255);
constexpr Pixel BACKDROP = MakePixel(9, 9, 9);

class DrawingTest : public testing::Test {
protected:
    // A 6 x 5 surface whose context has its origin at (1, 1) and sees the whole surface.
    void SetUp() override { hdc = OpenContext(surface, 1, 1, surface.Bounds()); }
    void TearDown() override { CloseContext(hdc); }

    Surface surface{6, 5, BACKDROP};
    HDC hdc;
};

TEST_F(DrawingTest, LineToDrawsFromTheCurrentPositionAndMovesIt) {
    EXPECT_EQ(MoveTo(hdc, 0, 0), 0u);
    // The end point is left out: this paints surface rows 1 to 3 of column 1, and the next line
    // paints row 4 from there, stopping before column 4.
    EXPECT_EQ(LineTo(hdc, 0, 3), TRUE);
    EXPECT_EQ(LineTo(hdc, 3, 3), TRUE);  // starts where the first ended
    EXPECT_EQ(Picture(surface, BLACK),
              "......\n"
              ".#....\n"
              ".#....\n"
              ".#....\n"
              ".###..\n");
    // MoveTo returns the position it replaces, x in the low word and y in the high one, so a
    // negative x comes back as its 16-bit pattern.
    EXPECT_EQ(MoveTo(hdc, -2, 7), static_cast<DWORD>(MAKELONG(3, 3)));
    EXPECT_EQ(MoveTo(hdc, 0, 0), static_cast<DWORD>(MAKELONG(static_cast<WORD>(-2), 7)));
}

TEST_F(DrawingTest, NullPenDrawsNothingButMoves) {
    SelectObject(hdc, GetStockObject(NULL_PEN));
    // Empties the record of changes, so that the next call reports the line's alone.
    surface.TakeChanged();
    MoveTo(hdc, 0, 0);
    EXPECT_EQ(LineTo(hdc, 4, 0), TRUE);
    EXPECT_TRUE(surface.TakeChanged().IsEmpty());
    EXPECT_EQ(MoveTo(hdc, 0, 0), static_cast<DWORD>(MAKELONG(4, 0)));
}

TEST_F(DrawingTest, WidePenDrawsTheRoundEndedLine) {
    const HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    const HGDIOBJ old = SelectObject(hdc, pen);
    MoveTo(hdc, 0, 1);
    LineTo(hdc, 3, 1);
    // The line runs from surface (1, 2) to (4, 2). Two pixels wide, it covers rows 1 and 2 and
    // columns 0 to 4, so unlike the thin line it paints its end point.
    EXPECT_EQ(Picture(surface, MakePixel(255, 0, 0)),
              "......\n"
              "#####.\n"
              "#####.\n"
              "......\n"
              "......\n");
    SelectObject(hdc, old);
    EXPECT_EQ(DeleteObject(pen), TRUE);
}

TEST_F(DrawingTest, DrawingStaysInsideTheContextClip) {
    // The clip is in surface coordinates and is not shifted by the origin: it leaves columns 2 and
    // 3 of rows 0 to 2. The picture below marks the pixels that kept the backdrop.
    SetContextClip(hdc, {2, 0, 4, 3});
    MoveTo(hdc, -1, 0);
    LineTo(hdc, 5, 0);
    const RECT all{-1, -1, 5, 4};
    FillRect(hdc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(Picture(surface, BACKDROP),
              "##..##\n"
              "##..##\n"
              "##..##\n"
              "######\n"
              "######\n");
    // The clip narrows within the area the context was opened with, never beyond it.
    const HDC small = OpenContext(surface, 0, 0, {0, 0, 2, 2});
    SetContextClip(small, {0, 0, 6, 5});
    FillRect(small, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(Picture(surface, BLACK),
              "##....\n"
              "##....\n"
              "......\n"
              "......\n"
              "......\n");
    CloseContext(small);
}

TEST_F(DrawingTest, FillRectExcludesRightAndBottomAndRefusesBadBrushes) {
    const RECT rect{0, 0, 2, 3};
    EXPECT_EQ(FillRect(hdc, &rect, HBRUSH(GetStockObject(BLACK_BRUSH))), TRUE);
    EXPECT_EQ(Picture(surface, BLACK),
              "......\n"
              ".##...\n"
              ".##...\n"
              ".##...\n"
              "......\n");
    // A pen's handle in a brush's type is still refused, so the object's real kind is checked.
    EXPECT_EQ(FillRect(hdc, &rect, HBRUSH(GetStockObject(BLACK_PEN))), FALSE);
    EXPECT_EQ(FillRect(hdc, nullptr, HBRUSH(GetStockObject(BLACK_BRUSH))), FALSE);
    EXPECT_EQ(FillRect(HDC(), &rect, HBRUSH(GetStockObject(BLACK_BRUSH))), FALSE);
}

TEST_F(DrawingTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    EXPECT_EQ(Rectangle(hdc, 0, 0, 4, 4), TRUE);
    EXPECT_EQ(Picture(surface, BLACK),
              "......\n"
              ".####.\n"
              ".#..#.\n"
              ".#..#.\n"
              ".####.\n");
    EXPECT_EQ(Picture(surface, WHITE),
              "......\n"
              "......\n"
              "..##..\n"
              "..##..\n"
              "......\n");
}

// Without an outline the last column and row stay empty: 4 x 3 fills 3 x 2 pixels.
TEST_F(DrawingTest, RectangleWithNullPenIsOnePixelSmaller) {
    SelectObject(hdc, GetStockObject(NULL_PEN));
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    Rectangle(hdc, 0, 0, 4, 3);
    EXPECT_EQ(Picture(surface, BLACK),
              "......\n"
              ".###..\n"
              ".###..\n"
              "......\n"
              "......\n");
}

TEST_F(DrawingTest, OneByOneRectangleIsOnePixelOfOutline) {
    // With no brush, the pixel can come from the pen alone.
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, 2, 2, 3, 3);
    EXPECT_EQ(Picture(surface, BLACK),
              "......\n"
              "......\n"
              "......\n"
              "...#..\n"
              "......\n");
}

}  // namespace
}  // namespace platform
