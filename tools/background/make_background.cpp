// make-background OUTPUT.BMP [PREVIEW.PPM]: draws the default background picture and writes it
// as an 8-bit BMP; the optional preview is the same picture as a plain RGB PPM, for looking at.
// Leans on the design, the tone ramp and the BMP writer beside it; reads no input.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "background_design.h"
#include "indexed_bmp.h"
#include "tone_ramp.h"

namespace {

// The 8 x 8 ordered-dither matrix, thresholds 0..63.
constexpr int BAYER[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

// Turns the tones into palette indices by ordered dithering, so that a tone between two palette
// entries becomes a fine mix of both instead of a visible step. The result depends only on
// position and tone, so it is the same on each run.
std::vector<std::uint8_t> DitheredIndices() {
    using namespace background;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(PICTURE_WIDTH) * PICTURE_HEIGHT);
    for (int y = 0; y < PICTURE_HEIGHT; ++y) {
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            const double level = BackgroundTone(x, y) * (TONE_COUNT - 1);
            // The half step keeps thresholds strictly between 0 and 1, from 0.5 / 64 to 63.5 / 64,
            // so a level that is a whole number is never moved.
            const double threshold = (BAYER[y % 8][x % 8] + 0.5) / 64.0;
            // A level of 100.25 rises to 101 where the matrix holds 48 or more, which is 16 of its
            // 64 cells, and stays 100 elsewhere, averaging 100.25 over the block.
            const int index = static_cast<int>(std::floor(level + threshold));
            // Rows run top to bottom without padding, the layout WriteIndexedBmp expects. The
            // limits keep the value within the palette before it is narrowed to a byte.
            indices[static_cast<std::size_t>(y) * PICTURE_WIDTH + x] =
                static_cast<std::uint8_t>(index < 0                ? 0
                                          : index > TONE_COUNT - 1 ? TONE_COUNT - 1
                                                                   : index);
        }
    }
    return indices;
}

// Looks up the already dithered indices in the same palette, so the preview shows the very pixels
// of the BMP.
bool WritePreview(const std::string& path, const std::vector<std::uint8_t>& indices,
                  const std::array<background::Color, background::TONE_COUNT>& palette) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", background::PICTURE_WIDTH, background::PICTURE_HEIGHT);
    // PPM rows also run from the top and have no padding, so the indices can be written straight
    // through.
    for (std::uint8_t index : indices) {
        const background::Color color = palette[index];
        const unsigned char rgb[3] = {color.red, color.green, color.blue};
        std::fwrite(rgb, 1, 3, file);
    }
    return std::fclose(file) == 0;
}

}  // namespace

// Exits with 2 for a wrong number of arguments and 1 when a file cannot be written.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.BMP [PREVIEW.PPM]\n", argv[0]);
        return 2;
    }
    const auto palette = background::MakeToneRamp();
    const std::vector<std::uint8_t> indices = DitheredIndices();
    std::string error;
    if (!background::WriteIndexedBmp(argv[1], background::PICTURE_WIDTH, background::PICTURE_HEIGHT,
                                     palette, indices, error)) {
        std::fprintf(stderr, "make-background: %s\n", error.c_str());
        return 1;
    }
    // The BMP is already in place by now, so a failed preview changes the exit code but leaves the
    // picture there.
    if (argc == 3 && !WritePreview(argv[2], indices, palette)) {
        std::fprintf(stderr, "make-background: cannot write the preview %s\n", argv[2]);
        return 1;
    }
    return 0;
}
