// The colour table: how many entries Dib counts for each depth and biClrUsed, where it takes the
// bits to start, and the palette it makes from the table.
#include <gtest/gtest.h>

#include "picture/dib.h"
#include "tests/picture/test_bitmaps.h"

namespace picture_test {
namespace {

struct ColorTableCase {
    const char* name;
    WORD bitCount;
    DWORD colorsUsed;
    int expectedCount;
    // One pixel at (0, 0) in the picture's depth, and the colour table index it names (-1: the
    // pixel is its own colour, 0x332211).
    Bytes bits;
    int pixelIndex;
};
void PrintTo(const ColorTableCase& row, std::ostream* stream) { *stream << row.name; }

class DibColorTable : public testing::TestWithParam<ColorTableCase> {};

// Each row builds a one-pixel picture whose table has exactly the counted entries, so that taking
// the bits from any other place gives another colour or, past the block, no picture at all.
TEST_P(DibColorTable, CountsTheEntriesAndFindsTheBitsBehindThem) {
    const ColorTableCase& row = GetParam();
    const std::vector<RGBQUAD> colors = DistinctColors(row.expectedCount);
    HeaderFields fields;
    fields.bitCount = row.bitCount;
    fields.colorsUsed = row.colorsUsed;
    TemporaryFile file(BmpFile(PackedPicture(fields, colors, row.bits), 0));
    Dib dib;
    ASSERT_EQ(dib.Load(file.Path()), 1);
    const LiveCounts before = LiveCounts::Now();

    ASSERT_EQ(dib.Lock(), 1);
    EXPECT_EQ(dib.ColorCount(), row.expectedCount);
    dib.Unlock();

    const HPALETTE palette = dib.MakePalette();
    if (row.expectedCount == 0) {
        // A palette of no entries is one the platform does not make.
        EXPECT_FALSE(palette);
    } else {
        ASSERT_TRUE(palette);
        EXPECT_EQ(PaletteEntries(palette).size(), static_cast<std::size_t>(row.expectedCount));
    }
    {
        PaintTarget target(2, 2);
        EXPECT_EQ(dib.Paint(target.Context(), nullptr, nullptr, palette), 1);
        const platform::Pixel expected = row.pixelIndex < 0 ? platform::MakePixel(0x33, 0x22, 0x11)
                                                            : PixelOf(colors[row.pixelIndex]);
        EXPECT_EQ(target.Surface().At(0, 0), expected);
        EXPECT_EQ(target.Surface().At(1, 0), PaintTarget::SENTINEL);
    }
    if (palette) {
        EXPECT_EQ(DeleteObject(palette), TRUE);
    }
    EXPECT_EQ(LiveCounts::Now(), before);
    EXPECT_EQ(dib.BlockPointer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, DibColorTable,
    testing::Values(ColorTableCase{"OneBit", 1, 0, 2, {0x80, 0, 0, 0}, 1},
                    ColorTableCase{"FourBits", 4, 0, 16, {0xB0, 0, 0, 0}, 11},
                    ColorTableCase{"EightBits", 8, 0, 256, {200, 0, 0, 0}, 200},
                    ColorTableCase{"EightBitsSixteenUsed", 8, 16, 16, {13, 0, 0, 0}, 13},
                    ColorTableCase{"FourBitsThreeUsed", 4, 3, 3, {0x20, 0, 0, 0}, 2},
                    ColorTableCase{"TwentyFourBits", 24, 0, 0, {0x11, 0x22, 0x33, 0}, -1},
                    ColorTableCase{"TwentyFourBitsWithTable", 24, 5, 5, {0x11, 0x22, 0x33, 0}, -1}),
    [](const testing::TestParamInfo<ColorTableCase>& info) { return info.param.name; });

TEST(DibPalette, EntriesSwapTheTableOrderAndClearTheFlags) {
    const RGBQUAD colors[] = {{10, 20, 30, 40}, {200, 150, 100, 255}};
    Dib dib;
    ASSERT_TRUE(LoadTwoColourPicture(dib, colors));
    const int localBlocks = LiveCounts::Now().localBlocks;

    const HPALETTE palette = dib.MakePalette();
    ASSERT_TRUE(palette);
    const std::vector<PALETTEENTRY> entries = PaletteEntries(palette);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].peRed, 30);
    EXPECT_EQ(entries[0].peGreen, 20);
    EXPECT_EQ(entries[0].peBlue, 10);
    EXPECT_EQ(entries[0].peFlags, 0);
    EXPECT_EQ(entries[1].peRed, 100);
    EXPECT_EQ(entries[1].peGreen, 150);
    EXPECT_EQ(entries[1].peBlue, 200);
    EXPECT_EQ(entries[1].peFlags, 0);
    EXPECT_EQ(LiveCounts::Now().localBlocks, localBlocks) << "the LOGPALETTE block is freed";
    EXPECT_EQ(dib.BlockPointer(), nullptr);
    EXPECT_EQ(DeleteObject(palette), TRUE);
}

// The colour table starts biSize bytes into the block, also when the header is a longer one.
TEST(DibPalette, ReadsTheTableBehindALongerHeader) {
    const std::vector<RGBQUAD> colors = DistinctColors(2);
    Dib dib;
    ASSERT_TRUE(LoadTwoColourPicture(dib, std::span<const RGBQUAD, 2>(colors.data(), 2), 124));
    const HPALETTE palette = dib.MakePalette();
    ASSERT_TRUE(palette);
    const std::vector<PALETTEENTRY> entries = PaletteEntries(palette);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].peRed, colors[1].rgbRed);
    EXPECT_EQ(entries[1].peBlue, colors[1].rgbBlue);
    EXPECT_EQ(DeleteObject(palette), TRUE);
}

// A table too large for the 16-bit local heap makes no palette, but the picture still draws.
TEST(DibPalette, TableBeyondTheLocalHeapMakesNoPalette) {
    const std::vector<RGBQUAD> colors = DistinctColors(20000);
    HeaderFields fields;
    fields.colorsUsed = 20000;
    const BYTE bits[] = {7, 0, 0, 0};
    TemporaryFile file(BmpFile(PackedPicture(fields, colors, bits), 0));
    Dib dib;
    ASSERT_EQ(dib.Load(file.Path()), 1);
    const LiveCounts before = LiveCounts::Now();
    EXPECT_FALSE(dib.MakePalette());
    EXPECT_EQ(LiveCounts::Now(), before);
    EXPECT_EQ(dib.BlockPointer(), nullptr);

    PaintTarget target(1, 1);
    EXPECT_EQ(dib.Paint(target.Context(), nullptr, nullptr, HPALETTE()), 1);
    EXPECT_EQ(target.Surface().At(0, 0), PixelOf(colors[7]));
}

TEST(DibPalette, EmptyDibMakesNoPalette) {
    Dib dib;
    const LiveCounts before = LiveCounts::Now();
    EXPECT_FALSE(dib.MakePalette());
    EXPECT_EQ(LiveCounts::Now(), before);
}

}  // namespace
}  // namespace picture_test
