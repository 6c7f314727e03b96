// The 256 colours of the default background: one ramp from a deep slate blue-green through a
// muted sea green to a warm paper white and pure white. The whole picture is drawn in tones of
// this ramp, so every palette entry is a step of it and ordered dithering between neighbouring
// entries is invisible. Knows nothing of the picture's layout or of the file format.
#pragma once

#include <array>
#include <cstdint>

namespace background {

struct Color {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

constexpr int TONE_COUNT = 256;

// Entry 0 is the darkest tone, entry 255 pure white.
std::array<Color, TONE_COUNT> MakeToneRamp();

}  // namespace background
