// DIB drawing: every pixel format from hand-made bytes, row order, source rectangles counted from
// the bottom, bands, clipping, stretching, the RLE escapes and the bounds of what is read.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/raster/dib_blit.h"
#include "platform/raster/dib_format.h"
#include "tests/platform/raster/dib_builder.h"

namespace platform {
namespace {

// Marks the pixels a drawing call left alone. Its blue part is 3, while Color() gives 7, so no
// palette colour can be mistaken for it.
constexpr Pixel BACKDROP = MakePixel(1, 2, 3);

// Gives the indices 0 to 15 different colours: red rises by 16 per step while green falls. Index
// 5, for example, is (80, 175, 7). The constant blue of 7 also keeps them all apart from black.
constexpr Pixel Color(int index) {
    return MakePixel(static_cast<std::uint8_t>(index * 16),
                     static_cast<std::uint8_t>(255 - index * 16), 7);
}

// Entry n is Color(n), so a pixel stored as index n is expected to appear as Color(n).
std::vector<std::uint32_t> Palette(int count) {
    std::vector<std::uint32_t> colors;
    for (int index = 0; index < count; ++index) colors.push_back(Color(index));
    return colors;
}

using Rows = std::vector<std::vector<Pixel>>;

// Copies the pixels out row by row from the top, so a whole picture can be compared with a nested
// list written as it looks.
Rows RowsOf(const Surface& surface) {
    Rows rows;
    for (int y = 0; y < surface.Height(); ++y)
        rows.emplace_back(surface.Row(y).begin(), surface.Row(y).end());
    return rows;
}

// Copies the whole picture to the surface's top-left corner.
int CopyWhole(Surface& surface, const std::vector<std::uint8_t>& header,
              const std::vector<std::uint8_t>& bits, int width, int height) {
    // The braces hold the destination x and y, the width and height, the source x and y, then the
    // first scan line held by `bits` and the number of scan lines there. The result is the number
    // of scan lines, or 0 when the call is refused.
    return CopyDib(surface, surface.Bounds(), header.data(), bits.data(),
                   {0, 0, width, height, 0, 0, 0, height});
}

TEST(DibBlitTest, EightBitRowsArePaddedStoredBottomUpAndLookedUp) {
    // 3 x 2, three colours: index 3 lies past the table and is black; the pad bytes are never
    // shown.
    const auto header = MakeDibHeader(
        {.width = 3, .height = 2, .bitCount = 8, .colorsUsed = 3, .colors = Palette(3)});
    // Three one-byte pixels are padded to four bytes, since DIB rows end on a four-byte boundary.
    // The first stored row is the bottom one, so 2, 3, 0 appears in the second row of the surface.
    const std::vector<std::uint8_t> bits{2, 3, 0, 0xEE, /* top row: */ 1, 0, 2, 0xEE};
    Surface surface(3, 2, BACKDROP);
    EXPECT_EQ(CopyWhole(surface, header, bits, 3, 2), 2);
    EXPECT_EQ(RowsOf(surface), (Rows{{Color(1), Color(0), Color(2)}, {Color(2), 0, Color(0)}}));
}

TEST(DibBlitTest, EveryUncompressedFormatDecodesOneRow) {
    // Each case is a single row: its header, the stored bytes including padding, and the pixels
    // they should become.
    struct Case {
        const char* name;
        DibHeader header;
        std::vector<std::uint8_t> bits;
        std::vector<Pixel> expected;
    };
    // Channels narrower than 8 bits are widened to the full range. The last 5-5-5 pixel is the
    // word 0x4210 with 16 in each channel, which becomes 132; 31 becomes 255 and 1 becomes 8. The
    // sixth bit of green makes its steps finer, so a 1 there becomes 4. Rows are filled up to a
    // multiple of four bytes, as with the two zero bytes after the six of the 24-bit row.
    const Case cases[] = {
        {"1 bit: leftmost pixel in the high bit",
         {.width = 10, .bitCount = 1, .colors = {0x000000, 0xFFFFFF}},
         {0b10110000, 0b01000000, 0, 0},
         {0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0, 0, 0xFFFFFF}},
        {"4 bits: leftmost pixel in the high nibble",
         {.width = 3, .bitCount = 4, .colors = Palette(16)},
         {0x12, 0x3F, 0, 0},
         {Color(1), Color(2), Color(3)}},
        {"24 bits: blue, green, red",
         {.width = 2, .bitCount = 24},
         {0x30, 0x20, 0x10, 0x03, 0x02, 0x01, 0, 0},
         {0x102030, 0x010203}},
        {"16 bits 5-5-5",
         {.width = 4, .bitCount = 16},
         {0x00, 0x7C, 0xE0, 0x03, 0x01, 0x00, 0x10, 0x42},
         {0xFF0000, 0x00FF00, MakePixel(0, 0, 8), MakePixel(132, 132, 132)}},
        {"16 bits 5-6-5 bit fields after a 40-byte header",
         {.width = 2, .bitCount = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}},
         {0xE0, 0x07, 0x20, 0x00},
         {0x00FF00, MakePixel(0, 4, 0)}},
        {"16 bits 5-6-5 bit fields inside a 108-byte header",
         {.width = 2,
          .bitCount = 16,
          .compression = 3,
          .headerSize = 108,
          .masks = {0xF800, 0x07E0, 0x001F}},
         {0x00, 0xF8, 0x1F, 0x00},
         {0xFF0000, 0x0000FF}},
        {"32 bits: the top byte is ignored",
         {.width = 2, .bitCount = 32},
         {0x33, 0x22, 0x11, 0x00, 0x33, 0x22, 0x11, 0xFF},
         {0x112233, 0x112233}},
        {"32 bits with red in the low byte",
         {.width = 1, .bitCount = 32, .compression = 3, .masks = {0x0000FF, 0x00FF00, 0xFF0000}},
         {0x11, 0x22, 0x33, 0x00},
         {0x112233}},
    };
    for (const Case& test : cases) {
        const auto header = MakeDibHeader(test.header);
        // The surface is exactly as large as the row, so every one of its pixels has to be
        // decoded.
        Surface surface(test.header.width, 1, BACKDROP);
        EXPECT_EQ(CopyWhole(surface, header, test.bits, test.header.width, 1), 1) << test.name;
        EXPECT_EQ(RowsOf(surface), Rows{test.expected}) << test.name;
    }
}

// The parameter is true for a top-down picture. Both row orders hold the same picture in different
// storage order, so every test expects the same result from the two.
class SourceRectangleTest : public testing::TestWithParam<bool> {
protected:
    // A 4 x 4 picture whose pixel at (column, row from the top) has index 4 * row + column.
    SourceRectangleTest() {
        const bool topDown = GetParam();
        // A negative height in the header marks the rows as stored from the top down.
        header = MakeDibHeader({.width = 4, .height = topDown ? -4 : 4, .colors = Palette(16)});
        for (int scan = 0; scan < 4; ++scan) {
            // `scan` follows the storage order and `row` counts from the top. Bottom-up, scan 0 is
            // row 3 and holds the indices 12 to 15. Four one-byte pixels fill four bytes, so no
            // padding is added.
            const int row = topDown ? scan : 3 - scan;
            for (int column = 0; column < 4; ++column)
                bits.push_back(static_cast<std::uint8_t>(4 * row + column));
        }
    }
    std::vector<std::uint8_t> header;
    std::vector<std::uint8_t> bits;
};

TEST_P(SourceRectangleTest, SourceYCountsFromTheBottomEdgeInEitherRowOrder) {
    Surface surface(2, 2, BACKDROP);
    // Source (1, 1) skips the left column and the bottom row. The 2 x 2 block is therefore rows 1
    // and 2 from the top, columns 1 and 2: indices 5, 6 and 9, 10.
    EXPECT_EQ(
        CopyDib(surface, surface.Bounds(), header.data(), bits.data(), {0, 0, 2, 2, 1, 1, 0, 4}),
        2);
    EXPECT_EQ(RowsOf(surface), (Rows{{Color(5), Color(6)}, {Color(9), Color(10)}}));
    // With source y 0 the block sits on the bottom edge, rows 2 and 3 from the top, and source x 2
    // takes the two right-hand columns.
    CopyDib(surface, surface.Bounds(), header.data(), bits.data(), {0, 0, 2, 2, 2, 0, 0, 4});
    EXPECT_EQ(RowsOf(surface), (Rows{{Color(10), Color(11)}, {Color(14), Color(15)}}));
}

TEST_P(SourceRectangleTest, StretchDropsAndRepeatsRowsAndColumns) {
    Surface small(2, 2, BACKDROP);
    // For StretchDib the braces hold the destination x, y, width and height, then the same four
    // for the source. Halving 4 x 4 keeps columns 0 and 2 of rows 0 and 2, so the indices are 0,
    // 2, 8 and 10. The result counts source rows, here 4, and not the rows drawn.
    EXPECT_EQ(
        StretchDib(small, small.Bounds(), header.data(), bits.data(), {0, 0, 2, 2, 0, 0, 4, 4}), 4);
    EXPECT_EQ(RowsOf(small), (Rows{{Color(0), Color(2)}, {Color(8), Color(10)}}));

    // The bottom-right 2 x 1 of the picture, each pixel three wide and two high.
    Surface large(6, 2, BACKDROP);
    EXPECT_EQ(
        StretchDib(large, large.Bounds(), header.data(), bits.data(), {0, 0, 6, 2, 2, 0, 2, 1}), 1);
    // Source (2, 0) is in the bottom row, whose last two pixels have the indices 14 and 15.
    const std::vector<Pixel> row{Color(14), Color(14), Color(14), Color(15), Color(15), Color(15)};
    EXPECT_EQ(RowsOf(large), (Rows{row, row}));

    // Three columns onto two: floor(i * 3 / 2) takes columns 0 and 1.
    Surface uneven(2, 1, BACKDROP);
    // Source y 3 counts from the bottom as well, so in a picture four rows high it names the top
    // row.
    StretchDib(uneven, uneven.Bounds(), header.data(), bits.data(), {0, 0, 2, 1, 0, 3, 3, 1});
    EXPECT_EQ(RowsOf(uneven), (Rows{{Color(0), Color(1)}}));
}

// Runs each test of the suite twice and names the runs after the row order, so a failure tells
// which order broke.
INSTANTIATE_TEST_SUITE_P(RowOrders, SourceRectangleTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TopDown" : "BottomUp"; });

TEST(DibBlitTest, SourceOutsideThePictureLeavesTheDestination) {
    const auto header = MakeDibHeader({.width = 2, .height = 2, .colors = Palette(4)});
    // Two pixels per row plus two pad bytes; the bottom row 2, 3 comes first, then the top row 0,
    // 1.
    const std::vector<std::uint8_t> bits{2, 3, 0, 0, 0, 1, 0, 0};
    Surface surface(3, 3, BACKDROP);
    // One column left of the picture and one row above it.
    EXPECT_EQ(
        CopyDib(surface, surface.Bounds(), header.data(), bits.data(), {0, 0, 3, 3, -1, 0, 0, 2}),
        2);
    // Destination column 0 maps to source column -1 and the top row to a third row from the
    // bottom. Neither exists, so both keep the backdrop, and the picture stays aligned with the
    // bottom edge.
    EXPECT_EQ(RowsOf(surface), (Rows{{BACKDROP, BACKDROP, BACKDROP},
                                     {BACKDROP, Color(0), Color(1)},
                                     {BACKDROP, Color(2), Color(3)}}));
    Surface stretched(4, 4, BACKDROP);
    // The source columns are 1 and 2, and each covers two destination columns. Column 2 lies right
    // of the picture, so the right half is not drawn, while the scale stays that of the full
    // rectangle.
    EXPECT_EQ(StretchDib(stretched, stretched.Bounds(), header.data(), bits.data(),
                         {0, 0, 4, 4, 1, 0, 2, 2}),
              2);
    const std::vector<Pixel> top{Color(1), Color(1), BACKDROP, BACKDROP};
    const std::vector<Pixel> bottom{Color(3), Color(3), BACKDROP, BACKDROP};
    EXPECT_EQ(RowsOf(stretched), (Rows{top, top, bottom, bottom}));
}

TEST(DibBlitTest, BandReadsOnlyItsScanLines) {
    // A bottom-up 1 x 4 picture of which the bits hold scan lines 1 and 2 (rows 2 and 1 from the
    // top); exactly 8 bytes, so reading any other scan line would leave the buffer.
    const auto header = MakeDibHeader({.width = 1, .height = 4, .colors = Palette(4)});
    const std::vector<std::uint8_t> bits{1, 0, 0, 0, 2, 0, 0, 0};
    Surface surface(1, 4, BACKDROP);
    EXPECT_EQ(
        CopyDib(surface, surface.Bounds(), header.data(), bits.data(), {0, 0, 1, 4, 0, 0, 1, 2}),
        2);
    EXPECT_EQ(RowsOf(surface), (Rows{{BACKDROP}, {Color(2)}, {Color(1)}, {BACKDROP}}));
}

TEST(DibBlitTest, CopyAndStretchStayInsideTheClip) {
    const auto header = MakeDibHeader({.width = 2, .height = 2, .colors = Palette(4)});
    const std::vector<std::uint8_t> bits{2, 3, 0, 0, 0, 1, 0, 0};
    Surface surface(4, 3, BACKDROP);
    // TakeChanged hands over the changed area and clears it, so later calls report just what was
    // drawn after this point.
    surface.TakeChanged();
    // The right and bottom edges of a Rect are exclusive, so this clip covers columns and rows 0
    // and 1.
    const Rect clip{0, 0, 2, 2};
    // The picture would cover columns and rows 1 and 2, of which the clip leaves the single pixel
    // (1, 1). It shows the picture's top-left pixel: clipping must not shift which source pixel
    // lands where.
    EXPECT_EQ(CopyDib(surface, clip, header.data(), bits.data(), {1, 1, 2, 2, 0, 0, 0, 2}), 2);
    EXPECT_EQ(RowsOf(surface), (Rows{{BACKDROP, BACKDROP, BACKDROP, BACKDROP},
                                     {BACKDROP, Color(0), BACKDROP, BACKDROP},
                                     {BACKDROP, BACKDROP, BACKDROP, BACKDROP}}));
    EXPECT_EQ(surface.TakeChanged(), (Rect{1, 1, 2, 2}));
    // Wholly clipped away: still the lines of the picture, and nothing touched.
    EXPECT_EQ(CopyDib(surface, clip, header.data(), bits.data(), {-5, 0, 2, 2, 0, 0, 0, 2}), 2);
    // The clip is column 3 alone. The scale still comes from the whole 8 x 6 rectangle, although
    // much of it lies outside the surface.
    EXPECT_EQ(
        StretchDib(surface, {3, 0, 4, 3}, header.data(), bits.data(), {0, 0, 8, 6, 0, 0, 2, 2}), 2);
    // Column 3 of the 8 x 6 stretch shows picture column 0; its rows 0 to 2 repeat the top row.
    EXPECT_EQ(RowsOf(surface), (Rows{{BACKDROP, BACKDROP, BACKDROP, Color(0)},
                                     {BACKDROP, Color(0), BACKDROP, Color(0)},
                                     {BACKDROP, BACKDROP, BACKDROP, Color(0)}}));
    // The reported area is the strip inside the clip, not the full destination rectangle.
    EXPECT_EQ(surface.TakeChanged(), (Rect{3, 0, 4, 3}));
}

TEST(DibBlitTest, Rle8EscapesAndSkippedPixels) {
    // 4 x 3: a run, a delta, a single pixel, end of line, a padded literal, end of bitmap.
    const std::vector<std::uint8_t> data{2, 5, 0, 2, 1, 1, 1, 6, 0, 0, 0, 3, 7, 8, 9, 0, 0, 1};
    const auto header = MakeDibHeader({.width = 4,
                                       .height = 3,
                                       .compression = 1,
                                       .sizeImage = static_cast<std::uint32_t>(data.size()),
                                       .colors = Palette(16)});
    Surface surface(4, 3, BACKDROP);
    EXPECT_EQ(CopyWhole(surface, header, data, 4, 3), 3);
    // Pixels that the delta or an early end of line passes over keep the backdrop; they are not
    // filled with index 0.
    EXPECT_EQ(RowsOf(surface), (Rows{{Color(7), Color(8), Color(9), BACKDROP},
                                     {BACKDROP, BACKDROP, BACKDROP, Color(6)},
                                     {Color(5), Color(5), BACKDROP, BACKDROP}}));
}

TEST(DibBlitTest, Rle4RunsAlternateNibblesAndLiteralsArePadded) {
    // 8 x 2: a run of five alternating 1 and 2, a literal of three nibbles in two bytes, end of
    // line, a literal of one nibble with its pad byte, end of bitmap.
    const std::vector<std::uint8_t> data{5, 0x12, 0, 3, 0x34, 0x50, 0, 0, 0, 3, 0x67, 0x80, 0, 1};
    const auto header = MakeDibHeader({.width = 8,
                                       .height = 2,
                                       .bitCount = 4,
                                       .compression = 2,
                                       .sizeImage = static_cast<std::uint32_t>(data.size()),
                                       .colors = Palette(16)});
    Surface surface(8, 2, BACKDROP);
    CopyWhole(surface, header, data, 8, 2);
    EXPECT_EQ(
        RowsOf(surface),
        (Rows{{Color(6), Color(7), Color(8), BACKDROP, BACKDROP, BACKDROP, BACKDROP, BACKDROP},
              {Color(1), Color(2), Color(1), Color(2), Color(1), Color(3), Color(4), Color(5)}}));
}

// Each vector is exactly as long as the size given in the header, so the decoder has to stop there
// even in the middle of an escape. What was drawn before that point stays.
TEST(DibBlitTest, RleReadsNoFurtherThanSizeImageAndCutsRunsAtTheEdge) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;  // exactly biSizeImage bytes
        std::vector<Pixel> expected;
    };
    // In the third case the literal announces six pixels but two bytes are left, so none of it is
    // drawn. In the fourth the delta has one of its two bytes and is ignored. The last literal has
    // all three pixels and lacks just the pad byte, so it is drawn. Of the run of nine, four
    // pixels fit and the rest are dropped.
    const Case cases[] = {
        {"ends without an end of bitmap", {3, 1}, {Color(1), Color(1), Color(1), BACKDROP}},
        {"run past the edge does not wrap", {9, 2}, {Color(2), Color(2), Color(2), Color(2)}},
        {"literal longer than the data is dropped",
         {1, 1, 0, 6, 4, 4},
         {Color(1), BACKDROP, BACKDROP, BACKDROP}},
        {"delta cut short", {1, 3, 0, 2, 1}, {Color(3), BACKDROP, BACKDROP, BACKDROP}},
        {"odd final literal without its pad",
         {0, 3, 5, 6, 7},
         {Color(5), Color(6), Color(7), BACKDROP}},
    };
    for (const Case& test : cases) {
        const auto header =
            MakeDibHeader({.width = 4,
                           .height = 1,
                           .compression = 1,
                           .sizeImage = static_cast<std::uint32_t>(test.data.size()),
                           .colors = Palette(16)});
        Surface surface(4, 1, BACKDROP);
        CopyWhole(surface, header, test.data, 4, 1);
        EXPECT_EQ(RowsOf(surface), Rows{test.expected}) << test.name;
    }
}

TEST(DibBlitTest, RleDeltasFarPastTheEdgeDrawNothingMore) {
    // Enough deltas of 255 columns each to carry a column count past 2^31, then a run on the same
    // line: it lies past the right edge and must not land anywhere in the picture.
    constexpr std::size_t DELTAS = 8'421'505;
    std::vector<std::uint8_t> data;
    // Four bytes for each delta and four for the ending; reserving them at once avoids repeated
    // copying of some 33 MB.
    data.reserve(4 * DELTAS + 4);
    // Each delta moves 255 columns to the right and no line up. 8421505 * 255 = 2147483775, just
    // above 2^31 = 2147483648. A column count that wrapped in a signed 32-bit integer would turn
    // negative and pass a check against the right edge alone.
    for (std::size_t i = 0; i < DELTAS; ++i) data.insert(data.end(), {0, 2, 255, 0});
    // One pixel of index 1, then the end of the bitmap.
    data.insert(data.end(), {1, 1, 0, 1});
    const auto header = MakeDibHeader({.width = 2,
                                       .height = 1,
                                       .compression = 1,
                                       .sizeImage = static_cast<std::uint32_t>(data.size()),
                                       .colors = Palette(4)});
    Surface surface(2, 1, BACKDROP);
    // The call still succeeds and counts the picture's one line, although no pixel is drawn.
    EXPECT_EQ(CopyWhole(surface, header, data, 2, 1), 1);
    EXPECT_EQ(RowsOf(surface), (Rows{{BACKDROP, BACKDROP}}));
}

TEST(DibBlitTest, CompressedPicturesStretch) {
    // One pixel of index 1, one of index 2, then the end of the bitmap; the stretch shows each of
    // them twice.
    const std::vector<std::uint8_t> data{1, 1, 1, 2, 0, 1};
    const auto header = MakeDibHeader(
        {.width = 2, .height = 1, .compression = 1, .sizeImage = 6, .colors = Palette(4)});
    Surface surface(4, 1, BACKDROP);
    EXPECT_EQ(
        StretchDib(surface, surface.Bounds(), header.data(), data.data(), {0, 0, 4, 1, 0, 0, 2, 1}),
        1);
    EXPECT_EQ(RowsOf(surface), (Rows{{Color(1), Color(1), Color(2), Color(2)}}));
}

TEST(DibBlitTest, RefusedHeadersAndArgumentsDrawNothing) {
    struct Case {
        const char* name;
        DibHeader header;
    };
    // Compression 1 is RLE8, 2 is RLE4 and 3 is bit fields. The RLE cases carry a sizeImage, apart
    // from the one about its absence, so that the named reason is what gets them refused. Bit
    // fields go with 16 and 32 bits, not 24, and the mask 0xF00F has a gap between its set bits.
    const Case cases[] = {
        {"core header", {.headerSize = 12}},
        {"no width", {.width = 0}},
        {"no height", {.height = 0}},
        {"2 bits", {.bitCount = 2}},
        {"RLE8 of 4 bits", {.bitCount = 4, .compression = 1, .sizeImage = 2}},
        {"RLE4 of 8 bits", {.compression = 2, .sizeImage = 2}},
        {"top-down RLE", {.height = -1, .compression = 1, .sizeImage = 2}},
        {"RLE without a size", {.compression = 1}},
        {"bit fields of 24 bits",
         {.bitCount = 24, .compression = 3, .masks = {0xFF0000, 0xFF00, 0xFF}}},
        {"non-contiguous mask",
         {.bitCount = 16, .compression = 3, .masks = {0xF00F, 0x07E0, 0x001F}}},
        {"unknown compression", {.compression = 4}},
    };
    // Enough readable bytes for the 1 x 1 sources below, so a refusal is not due to the pixel
    // data.
    const std::vector<std::uint8_t> bits(64, 1);
    for (const Case& test : cases) {
        const auto header = MakeDibHeader(test.header);
        EXPECT_FALSE(ReadDibFormat(header.data()).Ok()) << test.name;
        // A refused header also gives a reason in words.
        EXPECT_FALSE(ReadDibFormat(header.data()).Reason().empty()) << test.name;
        Surface surface(2, 2, BACKDROP);
        // Clears what is recorded so far, so the empty area at the end of the loop shows that
        // neither call touched the surface.
        surface.TakeChanged();
        EXPECT_EQ(CopyDib(surface, surface.Bounds(), header.data(), bits.data(),
                          {0, 0, 1, 1, 0, 0, 0, 1}),
                  0)
            << test.name;
        EXPECT_EQ(StretchDib(surface, surface.Bounds(), header.data(), bits.data(),
                             {0, 0, 2, 2, 0, 0, 1, 1}),
                  0)
            << test.name;
        EXPECT_TRUE(surface.TakeChanged().IsEmpty()) << test.name;
    }

    // From here on the header is valid and one argument at a time is wrong: no bits, no width, no
    // scan lines, a negative destination width, no source height. Each gives 0.
    const auto good = MakeDibHeader({.colors = Palette(2)});
    Surface surface(2, 2, BACKDROP);
    EXPECT_EQ(CopyDib(surface, surface.Bounds(), good.data(), nullptr, {0, 0, 1, 1, 0, 0, 0, 1}),
              0);
    EXPECT_EQ(
        CopyDib(surface, surface.Bounds(), good.data(), bits.data(), {0, 0, 0, 1, 0, 0, 0, 1}), 0);
    EXPECT_EQ(
        CopyDib(surface, surface.Bounds(), good.data(), bits.data(), {0, 0, 1, 1, 0, 0, 0, 0}), 0);
    // A negative destination width is refused; it does not mirror the picture.
    EXPECT_EQ(
        StretchDib(surface, surface.Bounds(), good.data(), bits.data(), {0, 0, -2, 2, 0, 0, 1, 1}),
        0);
    EXPECT_EQ(
        StretchDib(surface, surface.Bounds(), good.data(), bits.data(), {0, 0, 2, 2, 0, 0, 1, 0}),
        0);
    // The counterpart to the refusals: with the same header and bits and every argument in range
    // the copy returns 1, so each 0 above came from the argument that was changed.
    EXPECT_EQ(
        CopyDib(surface, surface.Bounds(), good.data(), bits.data(), {0, 0, 1, 1, 0, 0, 0, 1}), 1);
}

}  // namespace
}  // namespace platform
