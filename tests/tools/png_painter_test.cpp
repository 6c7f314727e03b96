// The PNG painter's crisp boxes, which it writes into the surface itself, against Cairo filling
// the same boxes without antialiasing: the same pixels for colours on either side of every
// rounding step, over text and under a translucent box that Cairo still paints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "tools/compare/png_painter.h"

namespace {

TEST(PngPainter, CrispBoxesArePaintedAsCairoFillsThem) {
    const auto fonts = LiberationFonts::Find();
    ASSERT_TRUE(fonts) << fonts.Reason();
    Picture picture;
    picture.width = 301;
    picture.height = 203;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    picture.items.emplace_back(
        std::in_place_type<Text>,
        Text{
            "Under the boxes", {20, 40}, Anchor::START, 30, Weight::BOLD, {0.2, 0.3, 0.4}, 0, 180});
    for (int index = 0; index < 400; ++index) {
        // Every eighth channel on a step between two 16-bit values, where rounding decides.
        const auto channel = [&] {
            return index % 8 == 0 ? (std::floor(unit(random) * 65535) + 0.5) / 65535 : unit(random);
        };
        const Box box{std::floor(unit(random) * 290), std::floor(unit(random) * 190),
                      1 + std::floor(unit(random) * 40), 1 + std::floor(unit(random) * 30)};
        picture.items.emplace_back(std::in_place_type<FilledBox>,
                                   FilledBox{box, {channel(), channel(), channel()}, 1, true});
    }
    // Left to Cairo: a box off the whole pixels, a translucent one, one past the edge.
    picture.items.emplace_back(std::in_place_type<FilledBox>,
                               FilledBox{{10.5, 10, 30, 20}, {1, 0, 0}, 1, true});
    picture.items.emplace_back(std::in_place_type<FilledBox>,
                               FilledBox{{50, 60, 70, 40}, {0, 0, 1}, 0.5, true});
    picture.items.emplace_back(std::in_place_type<FilledBox>,
                               FilledBox{{280, 190, 40, 40}, {0, 1, 0}, 1, true});

    const auto painted = PaintSurface(picture, *fonts.Value());
    ASSERT_TRUE(painted) << painted.Reason();

    // The reference: every item through Cairo, the boxes as the painter once filled them all.
    Picture text = picture;
    text.items.resize(1);
    const auto reference = PaintSurface(text, *fonts.Value());
    ASSERT_TRUE(reference);
    cairo_t* cairo = cairo_create(reference.Value().get());
    for (std::size_t index = 1; index < picture.items.size(); ++index) {
        const FilledBox& item = std::get<FilledBox>(picture.items[index]);
        cairo_save(cairo);
        cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(cairo, item.box.x, item.box.y, item.box.width, item.box.height);
        cairo_set_source_rgba(cairo, item.colour.red, item.colour.green, item.colour.blue,
                              item.alpha);
        cairo_fill(cairo);
        cairo_restore(cairo);
    }
    cairo_destroy(cairo);
    cairo_surface_flush(reference.Value().get());

    cairo_surface_t* surfaces[] = {painted.Value().get(), reference.Value().get()};
    const int stride = cairo_image_surface_get_stride(surfaces[0]);
    int differing = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t words[2];
            for (int which = 0; which < 2; ++which) {
                const auto* row = cairo_image_surface_get_data(surfaces[which]) + y * stride;
                words[which] = reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
            }
            if (words[0] != words[1] && differing++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << words[0]
                              << " against Cairo's " << words[1];
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
