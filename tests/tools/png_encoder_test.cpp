// grelvian-compare's PNG encoder against Cairo's own PNG writer, whose files the tool once wrote:
// the same chunks, and image data that inflates to the same filtered rows, from the same surface
// for the real pictures at two sizes and for rows made for each of PNG's filters to win; the same
// bytes on one thread and on several; and a file that Cairo reads back as the picture painted.
#include "tools/compare/png_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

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

// The chunks of a PNG file: each one's type, and the image data inflated (the filtered rows).
struct PngParts {
    std::vector<std::string> types;
    std::string rows;
};

PngParts PartsOf(const std::string& png, std::size_t rowBytes, std::size_t rows) {
    PngParts parts;
    std::string compressed;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto length = static_cast<std::size_t>(static_cast<unsigned char>(png[at]) << 24 |
                                                     static_cast<unsigned char>(png[at + 1]) << 16 |
                                                     static_cast<unsigned char>(png[at + 2]) << 8 |
                                                     static_cast<unsigned char>(png[at + 3]));
        parts.types.push_back(png.substr(at + 4, 4));
        if (png.compare(at + 4, 4, "IDAT") == 0) compressed += png.substr(at + 8, length);
        at += 12 + length;
    }
    // One byte more than the rows need, so that data beyond them would show.
    std::string inflated((rowBytes + 1) * rows + 1, '\0');
    uLongf size = inflated.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                         reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()),
              Z_OK);
    inflated.resize(size);
    parts.rows = std::move(inflated);
    return parts;
}

// The filter of each row of a PNG file of RGB rows so many bytes long.
std::set<int> FiltersUsed(const std::string& png, std::size_t rowBytes, std::size_t rows) {
    const std::string inflated = PartsOf(png, rowBytes, rows).rows;
    std::set<int> filters;
    for (std::size_t row = 0; row < rows; ++row) filters.insert(inflated[row * (rowBytes + 1)]);
    return filters;
}

struct ReadingBack {
    const std::string* bytes;
    std::size_t at = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
    auto& reading = *static_cast<ReadingBack*>(closure);
    if (reading.bytes->size() - reading.at < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(reading.bytes->data() + reading.at, length, data);
    reading.at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Whether the file reads back as the surface's pixels, row by row (the unused byte of each
// RGB24 word left out).
void ExpectReadsBackAs(const std::string& png, cairo_surface_t* surface) {
    ReadingBack reading{&png};
    const Surface read(cairo_image_surface_create_from_png_stream(ReadBytes, &reading));
    ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    ASSERT_EQ(cairo_image_surface_get_width(read.get()), width);
    ASSERT_EQ(cairo_image_surface_get_height(read.get()), height);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        const auto* painted = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
        const auto* back =
            reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(read.get()) +
                                                   y * cairo_image_surface_get_stride(read.get()));
        for (int x = 0; x < width; ++x)
            differing += (painted[x] & 0xFFFFFF) != (back[x] & 0xFFFFFF);
    }
    EXPECT_EQ(differing, 0);
}

void ExpectCairosImage(cairo_surface_t* surface) {
    const std::size_t rowBytes =
        3 * static_cast<std::size_t>(cairo_image_surface_get_width(surface));
    const auto rows = static_cast<std::size_t>(cairo_image_surface_get_height(surface));
    const PngParts expected = PartsOf(CairoPng(surface), rowBytes, rows);
    std::string first;
    for (const unsigned threads : {1u, 2u, 7u}) {
        const auto encoded = EncodePng(surface, threads);
        ASSERT_TRUE(encoded) << encoded.Reason();
        const std::string& bytes = encoded.Value();
        const PngParts parts = PartsOf(bytes, rowBytes, rows);
        EXPECT_EQ(parts.types, expected.types) << threads << " threads";
        // Not EXPECT_EQ: a mismatch would print a megabyte; the first differing byte says more.
        const auto differ = std::mismatch(parts.rows.begin(), parts.rows.end(),
                                          expected.rows.begin(), expected.rows.end());
        EXPECT_TRUE(differ.first == parts.rows.end() && differ.second == expected.rows.end())
            << threads << " threads: " << parts.rows.size() << " bytes of rows against Cairo's "
            << expected.rows.size() << ", first difference at "
            << differ.first - parts.rows.begin();
        if (first.empty()) {
            first = bytes;
            ExpectReadsBackAs(bytes, surface);
        } else {
            EXPECT_TRUE(bytes == first) << threads << " threads give other bytes than one";
        }
    }
}

TEST(PngEncoder, GivesCairosImageForThePictures) {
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
            ExpectCairosImage(surface.Value().get());
        }
    }
}

// Rows made for each filter to win in turn after a row of noise: zeros (none), a ramp (sub), the
// row above again (up), each byte the mean of its left and upper neighbours (average) or the
// Paeth prediction of them (Paeth); in a size that leaves the last block of rows short.
TEST(PngEncoder, GivesCairosImageForRowsThatEachFilterWins) {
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
    ExpectCairosImage(surface.get());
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
