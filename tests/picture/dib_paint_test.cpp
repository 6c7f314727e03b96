// Dib::Paint: which part of the picture lands where for each combination of rectangles, the
// palette's selection around the blit, and the bits taken from right after the colour table.
#include <gtest/gtest.h>

#include <optional>

#include "picture/dib.h"
#include "tests/picture/test_bitmaps.h"

namespace picture_test {
namespace {

constexpr int WIDTH = 8;
constexpr int HEIGHT = 6;

// Picture pixel (x, y), row 0 at the top, has colour index 8y + x, so every pixel differs.
int IndexAt(int x, int y) { return WIDTH * y + x; }

Bytes PicturePackedBits() {
    Bytes bits;
    for (int row = HEIGHT - 1; row >= 0; --row)
        for (int x = 0; x < WIDTH; ++x) bits.push_back(static_cast<BYTE>(IndexAt(x, row)));
    return bits;
}

class DibPaint : public testing::Test {
protected:
    void SetUp() override {
        colors = DistinctColors(256);
        HeaderFields fields;
        fields.width = WIDTH;
        fields.height = HEIGHT;
        file.emplace(BmpFile(PackedPicture(fields, colors, PicturePackedBits()), 0));
        ASSERT_EQ(dib.Load(file->Path()), 1);
    }

    platform::Pixel PictureAt(int x, int y) const { return PixelOf(colors[IndexAt(x, y)]); }

    std::vector<RGBQUAD> colors;
    std::optional<TemporaryFile> file;
    Dib dib;
};

struct RectangleCase {
    const char* name;
    std::optional<RECT> dest;
    std::optional<RECT> source;
    int expectedResult;
    // The scan lines of the source rectangle, the destination area drawn and where each of its
    // pixels comes from.
    RECT drawn;
    int (*sourceX)(int x);
    int (*sourceY)(int y);
};
void PrintTo(const RectangleCase& row, std::ostream* stream) { *stream << row.name; }

class DibPaintRectangles : public DibPaint, public testing::WithParamInterface<RectangleCase> {};

// Every pixel inside the drawn area shows the picture pixel the case names; every pixel outside
// it is untouched.
TEST_P(DibPaintRectangles, DrawsThatPartThere) {
    const RectangleCase& row = GetParam();
    PaintTarget target(24, 16);
    const RECT* dest = row.dest ? &*row.dest : nullptr;
    const RECT* source = row.source ? &*row.source : nullptr;
    EXPECT_EQ(dib.Paint(target.Context(), dest, source, HPALETTE()), row.expectedResult);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool inside = x >= row.drawn.left && x < row.drawn.right && y >= row.drawn.top &&
                                y < row.drawn.bottom;
            const platform::Pixel expected =
                inside ? PictureAt(row.sourceX(x), row.sourceY(y)) : PaintTarget::SENTINEL;
            ASSERT_EQ(target.Surface().At(x, y), expected)
                << "first wrong pixel at (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(target.StretchMode(), COLORONCOLOR);
    EXPECT_EQ(dib.BlockPointer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DibPaintRectangles,
    testing::Values(
        // The whole picture at its own size at the origin, all its scan lines.
        RectangleCase{"Neither",
                      std::nullopt,
                      std::nullopt,
                      HEIGHT,
                      {0, 0, WIDTH, HEIGHT},
                      [](int x) { return x; },
                      [](int y) { return y; }},
        // Twice the size at (4, 3): each picture pixel becomes two by two.
        RectangleCase{"DestinationOnlyStretches",
                      RECT{4, 3, 4 + 2 * WIDTH, 3 + 2 * HEIGHT},
                      std::nullopt,
                      HEIGHT,
                      {4, 3, 4 + 2 * WIDTH, 3 + 2 * HEIGHT},
                      [](int x) { return (x - 4) / 2; },
                      [](int y) { return (y - 3) / 2; }},
        // A part keeps the place it has in the whole picture.
        RectangleCase{"SourceOnlyAtItsOwnPlace",
                      std::nullopt,
                      RECT{2, 1, 6, 4},
                      3,
                      {2, 1, 6, 4},
                      [](int x) { return x; },
                      [](int y) { return y; }},
        // The same part moved: the source's rows count from the top of the picture.
        RectangleCase{"SourceAndDestinationOfOneSize",
                      RECT{12, 9, 16, 12},
                      RECT{2, 1, 6, 4},
                      3,
                      {12, 9, 16, 12},
                      [](int x) { return x - 10; },
                      [](int y) { return y - 8; }}),
    [](const testing::TestParamInfo<RectangleCase>& info) { return info.param.name; });

// The palette is selected for the blit and the one it replaced is selected back afterwards, so
// the caller can delete its palette; with palette 0 no palette is touched at all.
TEST_F(DibPaint, SelectsThePaletteBack) {
    const HPALETTE palette = dib.MakePalette();
    ASSERT_TRUE(palette);
    PaintTarget target(WIDTH, HEIGHT);
    const WORD original = target.SelectedPalette();
    EXPECT_EQ(dib.Paint(target.Context(), nullptr, nullptr, palette), HEIGHT);
    EXPECT_EQ(target.SelectedPalette(), original);
    EXPECT_EQ(target.Surface().At(3, 2), PictureAt(3, 2));
    EXPECT_EQ(DeleteObject(palette), TRUE);
}

TEST_F(DibPaint, PaletteZeroSelectsNothingButSetsTheStretchMode) {
    PaintTarget target(WIDTH, HEIGHT);
    const WORD original = target.SelectedPalette();
    ASSERT_NE(target.StretchMode(), COLORONCOLOR);
    EXPECT_EQ(dib.Paint(target.Context(), nullptr, nullptr, HPALETTE()), HEIGHT);
    EXPECT_EQ(target.SelectedPalette(), original);
    EXPECT_EQ(target.StretchMode(), COLORONCOLOR);
}

TEST_F(DibPaint, EmptyDibDrawsNothing) {
    Dib empty;
    PaintTarget target(WIDTH, HEIGHT);
    const HPALETTE palette = dib.MakePalette();
    ASSERT_TRUE(palette);
    EXPECT_EQ(empty.Paint(target.Context(), nullptr, nullptr, palette), 0);
    EXPECT_TRUE(target.Untouched());
    EXPECT_NE(target.StretchMode(), COLORONCOLOR);
    EXPECT_EQ(DeleteObject(palette), TRUE);
}

// The file header's bfOffBits is not consulted: the bytes right after the colour table are the
// bits, whatever gap the file's writer meant to leave there.
TEST(DibPaintBits, AreTakenFromRightAfterTheColourTable) {
    const std::vector<RGBQUAD> colors = DistinctColors(2);
    HeaderFields fields;
    fields.width = 2;
    fields.bitCount = 8;
    fields.colorsUsed = 2;
    const BYTE gap[] = {1, 0, 0, 0};
    const BYTE bits[] = {0, 1, 0, 0};
    const Bytes packed = PackedPicture(fields, colors, Concatenate({gap, bits}));
    TemporaryFile file(BmpFile(packed, 14 + 40 + 8 + sizeof gap));
    Dib dib;
    ASSERT_EQ(dib.Load(file.Path()), 1);
    PaintTarget target(2, 1);
    EXPECT_EQ(dib.Paint(target.Context(), nullptr, nullptr, HPALETTE()), 1);
    EXPECT_EQ(target.Surface().At(0, 0), PixelOf(colors[1]));
    EXPECT_EQ(target.Surface().At(1, 0), PixelOf(colors[0]));
}

}  // namespace
}  // namespace picture_test
