// The default BKGND.BMP that the build draws: it must load through Dib as the 622 x 321, 8-bit
// picture with 256 colours that fills the main window, and be light wherever the window puts its
// black instruction texts and its controls, so that they stay readable.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "picture/dib.h"
#include "tests/picture/test_bitmaps.h"

namespace picture_test {
namespace {

const std::string PATH = std::string(GRELVIAN_BUILD_DIR) + "/BKGND.BMP";

int Luminance(platform::Pixel pixel) {
    return (299 * platform::PixelRed(pixel) + 587 * platform::PixelGreen(pixel) +
            114 * platform::PixelBlue(pixel)) /
           1000;
}

// The darkest pixel of an area, half-open.
int DarkestIn(const platform::Surface& surface, int left, int top, int right, int bottom) {
    int darkest = 255;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) darkest = std::min(darkest, Luminance(surface.At(x, y)));
    return darkest;
}

TEST(DefaultBackground, IsTheWindowSizedEightBitPicture) {
    ASSERT_TRUE(std::filesystem::exists(PATH))
        << PATH << " is made by the background-picture target";
    Dib dib;
    ASSERT_EQ(dib.Load(PATH.c_str()), 1);
    ASSERT_EQ(dib.Lock(), 1);
    BITMAPINFOHEADER header;
    ASSERT_GE(GlobalSize(dib.BlockHandle()), sizeof header);
    std::memcpy(&header, dib.BlockPointer(), sizeof header);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 622);
    EXPECT_EQ(header.biHeight, 321);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biCompression, BI_RGB);
    EXPECT_EQ(dib.ColorCount(), 256);
    EXPECT_EQ(GlobalSize(dib.BlockHandle()), 40u + 1024 + 624u * 321);
    dib.Unlock();

    const HPALETTE palette = dib.MakePalette();
    ASSERT_TRUE(palette);
    EXPECT_EQ(PaletteEntries(palette).size(), 256u);
    {
        PaintTarget target(622, 321);
        EXPECT_EQ(dib.Paint(target.Context(), nullptr, nullptr, palette), 321);
        const platform::Surface& surface = target.Surface();
        EXPECT_GE(DarkestIn(surface, 50, 56, 250, 200), 200) << "behind the instruction texts";
        EXPECT_GE(DarkestIn(surface, 106, 165, 196, 200), 200) << "around the edit box";
        EXPECT_GE(DarkestIn(surface, 56, 233, 256, 268), 200) << "around the buttons";
        // The window's edge is framed by a darker line.
        EXPECT_LT(Luminance(surface.At(0, 160)), 100);
        EXPECT_LT(Luminance(surface.At(311, 320)), 100);
    }
    EXPECT_EQ(DeleteObject(palette), TRUE);
}

// The light card behind the texts and controls has the same margin on either side of what shows of
// them: the texts' left edge (x 50) and the Close button's right edge (x 250, its last pixel), the
// first line's tops (y 58) and the buttons' bottoms (y 262).
TEST(DefaultBackground, CardIsCentredOnTheTextsAndControls) {
    Dib dib;
    ASSERT_EQ(dib.Load(PATH.c_str()), 1);
    const HPALETTE palette = dib.MakePalette();
    PaintTarget target(622, 321);
    ASSERT_EQ(dib.Paint(target.Context(), nullptr, nullptr, palette), 321);
    const platform::Surface& surface = target.Surface();
    const auto onCard = [&](int x, int y) { return Luminance(surface.At(x, y)) >= 160; };

    // Outward from a point inside the card to its last light pixel in each direction.
    int left = 150, right = 150, top = 150, bottom = 150;
    while (left > 0 && onCard(left - 1, 150)) --left;
    while (right < 621 && onCard(right + 1, 150)) ++right;
    while (top > 0 && onCard(150, top - 1)) --top;
    while (bottom < 320 && onCard(150, bottom + 1)) ++bottom;
    EXPECT_NEAR(50 - left, right - 250, 1) << "card from x " << left << " to " << right;
    EXPECT_NEAR(58 - top, bottom - 262, 1) << "card from y " << top << " to " << bottom;
    EXPECT_GE(50 - left, 12) << "the card leaves a margin";
    EXPECT_GE(58 - top, 12) << "the card leaves a margin";
    EXPECT_EQ(DeleteObject(palette), TRUE);
}

}  // namespace
}  // namespace picture_test
