// grelvian-compare's PNG encoder against Cairo's own PNG writer, whose bytes the tool has always
// written: the same file from the same surface for the real pictures at two sizes and for rows
// made for each of PNG's filters to win, on one thread and on several.
#include "tools/compare/png_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "tools/charts/chart_pictures.h"
#include "tools/compare/compare_options.h"
#include "tools/compare/png_painter.h"
#include "tools/compare/run_settings.h"

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string CairoPng(cairo_surface_t* surface) {
    std::string bytes;
    EXPECT_EQ(cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes),
              CAIRO_STATUS_SUCCESS);
    return bytes;
}

// The filter of each row of a PNG file of RGB rows so many bytes long.
std::set<int> FiltersUsed(const std::string& png, std::size_t rowBytes, std::size_t rows) {
    std::string compressed;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto length = static_cast<std::size_t>(static_cast<unsigned char>(png[at]) << 24 |
                                                     static_cast<unsigned char>(png[at + 1]) << 16 |
                                                     static_cast<unsigned char>(png[at + 2]) << 8 |
                                                     static_cast<unsigned char>(png[at + 3]));
        if (png.compare(at + 4, 4, "IDAT") == 0) compressed += png.substr(at + 8, length);
        at += 12 + length;
    }
    std::string rowsBytes((rowBytes + 1) * rows, '\0');
    uLongf size = rowsBytes.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rowsBytes.data()), &size,
                         reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()),
              Z_OK);
    std::set<int> filters;
    for (std::size_t row = 0; row < rows; ++row) filters.insert(rowsBytes[row * (rowBytes + 1)]);
    return filters;
}

void ExpectCairosBytes(cairo_surface_t* surface) {
    const std::string expected = CairoPng(surface);
    for (const unsigned threads : {1u, 2u, 7u}) {
        const auto encoded = EncodePng(surface, threads);
        ASSERT_TRUE(encoded) << encoded.Reason();
        // Not EXPECT_EQ: a mismatch would print a megabyte; the first differing byte says more.
        const std::string& bytes = encoded.Value();
        const auto differ =
            std::mismatch(bytes.begin(), bytes.end(), expected.begin(), expected.end());
        EXPECT_TRUE(differ.first == bytes.end() && differ.second == expected.end())
            << threads << " threads: " << bytes.size() << " bytes against Cairo's "
            << expected.size() << ", first difference at " << differ.first - bytes.begin();
    }
}

TEST(PngEncoder, GivesCairosBytesForThePictures) {
    const auto fonts = LiberationFonts::Find();
    ASSERT_TRUE(fonts) << fonts.Reason();
    CompareOptions options;
    options.discard = {0, 20, 40, 60, 80, 99};
    options.firstSeed = 1;
    options.lastSeed = 12;
    options.alleles = "a.png";
    ASSERT_EQ(Settle(options), "");
    const auto summaries = RunSettings(options, nullptr, {});
    ASSERT_TRUE(summaries);
    for (const char* size : {"960x600", "333x201"}) {
        ASSERT_EQ(std::sscanf(size, "%dx%d", &options.width, &options.height), 2);
        for (const ChartKind kind :
             {ChartKind::MEANS, ChartKind::HEATMAP, ChartKind::ALLELES, ChartKind::DIVERSITY}) {
            SCOPED_TRACE(std::string(size) + ", picture " + std::to_string(static_cast<int>(kind)));
            const Picture picture =
                ChartPicture(kind, options, *summaries, fonts.Value()->Metrics());
            const auto surface = PaintSurface(picture, *fonts.Value());
            ASSERT_TRUE(surface) << surface.Reason();
            ExpectCairosBytes(surface.Value().get());
        }
    }
}

// Rows made for each filter to win in turn after a row of noise: zeros (none), a ramp (sub), the
// row above again (up), each byte the mean of its left and upper neighbours (average) or the
// Paeth prediction of them (Paeth); in a size that leaves the last block of rows short.
TEST(PngEncoder, GivesCairosBytesForRowsThatEachFilterWins) {
    constexpr int WIDTH = 203;
    constexpr int HEIGHT = 157;
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT));
    std::mt19937 random(11);
    auto* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::vector<int> above(3 * WIDTH), row(3 * WIDTH);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int index = 0; index < 3 * WIDTH; ++index) {
            const int left = index >= 3 ? row[index - 3] : 0;
            const int aboveLeft = index >= 3 ? above[index - 3] : 0;
            const int up = above[index];
            const int towardsLeft = std::abs(up - aboveLeft);
            const int towardsAbove = std::abs(left - aboveLeft);
            const int towardsBoth = std::abs(left + up - 2 * aboveLeft);
            const int paeth = towardsLeft <= towardsAbove && towardsLeft <= towardsBoth ? left
                              : towardsAbove <= towardsBoth                             ? up
                                                                                        : aboveLeft;
            switch (y % 10) {
            case 1: row[index] = 0; break;
            case 3: row[index] = (index / 3) % 256; break;
            case 5: row[index] = up; break;
            case 7: row[index] = (left + up) / 2; break;
            case 9: row[index] = paeth; break;
            default: row[index] = static_cast<int>(random() % 256);
            }
        }
        auto* words = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < WIDTH; ++x)
            words[x] =
                static_cast<std::uint32_t>(row[3 * x] << 16 | row[3 * x + 1] << 8 | row[3 * x + 2]);
        std::swap(above, row);
    }
    cairo_surface_mark_dirty(surface.get());
    ExpectCairosBytes(surface.get());
    EXPECT_EQ(FiltersUsed(CairoPng(surface.get()), 3 * WIDTH, HEIGHT),
              (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(PngEncoder, RefusesWhatItWouldNotEncodeAsCairoDoes) {
    const Surface tiny(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30));
    EXPECT_FALSE(EncodePng(tiny.get(), 1));
    const Surface alpha(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 300));
    EXPECT_FALSE(EncodePng(alpha.get(), 1));
}

}  // namespace
