// DIBs through a context: the context's origin and clip apply, and the classic arguments the
// rasteriser does not see are checked.
#include <gtest/gtest.h>

#include <vector>

#include "classic/gdi.h"
#include "platform/gdi/context.h"
#include "tests/platform/raster/dib_builder.h"

namespace platform {
namespace {

// Draws a two-pixel bitmap through a device context and reads the surface back pixel by pixel. The
// fixture shifts the context's origin by one column and clips off the last one, so a misplaced or
// unclipped pixel shows against the backdrop. A successful call returns the number of scan lines,
// a refused one 0.
constexpr Pixel BACKDROP = MakePixel(1, 2, 3);
constexpr Pixel RED = MakePixel(255, 0, 0);
constexpr Pixel BLUE = MakePixel(0, 0, 255);

class BitmapTest : public testing::Test {
protected:
    void SetUp() override {
        // Origin (1, 0); the clip leaves out the surface's last column.
        hdc = OpenContext(surface, 1, 0, {0, 0, 3, 2});
    }
    void TearDown() override { CloseContext(hdc); }

    const std::vector<std::uint8_t> header =
        MakeDibHeader({.width = 2, .height = 1, .colors = {RED, BLUE}});
    // Palette indexes for one row, red then blue; the last two bytes pad it, since DIB rows fill
    // whole groups of four bytes.
    const std::vector<std::uint8_t> bits{0, 1, 0, 0};
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(header.data()); }
    Surface surface{4, 2, BACKDROP};
    HDC hdc;
};

TEST_F(BitmapTest, SetDIBitsToDeviceDrawsAtTheOriginWithinTheClip) {
    EXPECT_EQ(SetDIBitsToDevice(hdc, 1, 1, 2, 1, 0, 0, 0, 1, bits.data(), Info(), DIB_RGB_COLORS),
              1);
    EXPECT_EQ(surface.At(2, 1), RED);
    EXPECT_EQ(surface.At(3, 1), BACKDROP);  // clipped
    EXPECT_EQ(surface.At(2, 0), BACKDROP);
}

TEST_F(BitmapTest, StretchDIBitsDrawsAtTheOriginWithinTheClip) {
    // Logical columns -1 to 2 become surface columns 0 to 3, two per source pixel, and the clip
    // cuts the second blue one. The result counts the one source row, not the two rows painted.
    EXPECT_EQ(
        StretchDIBits(hdc, -1, 0, 4, 2, 0, 0, 2, 1, bits.data(), Info(), DIB_RGB_COLORS, SRCCOPY),
        1);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(surface.At(0, y), RED);
        EXPECT_EQ(surface.At(1, y), RED);
        EXPECT_EQ(surface.At(2, y), BLUE);
        EXPECT_EQ(surface.At(3, y), BACKDROP);
    }
}

TEST_F(BitmapTest, ClassicArgumentsAreChecked) {
    EXPECT_EQ(SetDIBitsToDevice(hdc, 0, 0, 2, 1, 0, 0, 0, 1, bits.data(), Info(), 1), 0);
    EXPECT_EQ(SetDIBitsToDevice(HDC(), 0, 0, 2, 1, 0, 0, 0, 1, bits.data(), Info(), DIB_RGB_COLORS),
              0);
    EXPECT_EQ(SetDIBitsToDevice(hdc, 0, 0, 2, 1, 0, 0, 0, 1, nullptr, Info(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(
        StretchDIBits(hdc, 0, 0, 2, 1, 0, 0, 2, 1, bits.data(), Info(), DIB_RGB_COLORS, 0x00EE0086),
        0);
    EXPECT_EQ(
        StretchDIBits(hdc, 0, 0, 2, 1, 0, 0, 2, 1, bits.data(), nullptr, DIB_RGB_COLORS, SRCCOPY),
        0);
    // A refusal must also leave the surface untouched.
    for (const Pixel pixel : surface.Pixels()) EXPECT_EQ(pixel, BACKDROP);
}

}  // namespace
}  // namespace platform
