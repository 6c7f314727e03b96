// The ramp joins a few hand-picked colours linearly and then softens the joins with a short
// moving average, so that no kink shows as a band in the gradients; the white end stays pure.
#include "tone_ramp.h"

#include <cmath>
#include <cstddef>

namespace background {
namespace {

struct Stop {
    double tone;
    double red;
    double green;
    double blue;
};

constexpr Stop STOPS[] = {
    {0.00, 16, 34, 42},    {0.25, 42, 76, 86},    {0.45, 76, 118, 124},  {0.60, 110, 150, 150},
    {0.80, 184, 206, 200}, {0.92, 234, 237, 229}, {0.97, 247, 246, 240}, {1.00, 255, 255, 255},
};

constexpr int SMOOTHING_RADIUS = 4;

struct Mix {
    double red = 0;
    double green = 0;
    double blue = 0;
};

Mix LinearTone(double tone) {
    std::size_t span = 0;
    while (span + 2 < std::size(STOPS) && tone > STOPS[span + 1].tone) ++span;
    const Stop& from = STOPS[span];
    const Stop& to = STOPS[span + 1];
    const double blend = (tone - from.tone) / (to.tone - from.tone);
    return {from.red + (to.red - from.red) * blend, from.green + (to.green - from.green) * blend,
            from.blue + (to.blue - from.blue) * blend};
}

std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, value))));
}

}  // namespace

std::array<Color, TONE_COUNT> MakeToneRamp() {
    std::array<Mix, TONE_COUNT> linear;
    for (int index = 0; index < TONE_COUNT; ++index)
        linear[index] = LinearTone(index / double(TONE_COUNT - 1));

    std::array<Color, TONE_COUNT> ramp{};
    for (int index = 0; index < TONE_COUNT; ++index) {
        Mix sum;
        for (int offset = -SMOOTHING_RADIUS; offset <= SMOOTHING_RADIUS; ++offset) {
            // Mirrored at the ends, so the ramp still starts and ends at its end colours.
            int at = index + offset;
            if (at < 0) at = -at;
            if (at >= TONE_COUNT) at = 2 * (TONE_COUNT - 1) - at;
            sum.red += linear[at].red;
            sum.green += linear[at].green;
            sum.blue += linear[at].blue;
        }
        const double count = 2 * SMOOTHING_RADIUS + 1;
        ramp[index] = {Channel(sum.red / count), Channel(sum.green / count),
                       Channel(sum.blue / count)};
    }
    ramp[TONE_COUNT - 1] = {255, 255, 255};
    return ramp;
}

}  // namespace background
