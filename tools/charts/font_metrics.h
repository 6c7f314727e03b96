// How wide text is and how high it stands in the pictures' two faces (Liberation Sans, regular
// and bold), read with FreeType from the font files' bytes once, so that the tool and the web page
// lay text out from the same numbers. Unhinted design metrics at any size in pixels, no kerning,
// as the PNG drawer sets text. Knows the characters of Latin-1; any other takes the advance of
// the face's missing-glyph box.
#pragma once

#include <array>
#include <string_view>

#include "platform/kernel/result.h"

enum class Weight { REGULAR, BOLD };

class FontMetrics {
public:
    // From the bytes of the regular and the bold TrueType files; the reason when one cannot be
    // read.
    static platform::Result<FontMetrics> Read(std::string_view regular, std::string_view bold);

    // The advance width of UTF-8 text at a size in pixels.
    double Width(std::string_view text, double size, Weight weight = Weight::REGULAR) const;
    // How far the face stands above its baseline at a size in pixels.
    double Ascent(double size, Weight weight = Weight::REGULAR) const;

private:
    struct Face {
        int unitsPerEm = 1;
        int ascender = 0;
        int missingAdvance = 0;
        // In font units, by Latin-1 code.
        std::array<int, 256> advances{};
    };
    std::array<Face, 2> faces;
};
