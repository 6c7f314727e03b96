// The colour map is eleven evenly spaced stops, interpolated linearly in sRGB; the stops are those
// of the widely used perceptually uniform violet-to-yellow map.
#include "tools/compare/colours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Turns a position on a scale or a line's number into a colour. Both tables hold packed red, green
// and blue bytes, which FromHex unpacks; MapColour blends two neighbouring stops, while LineColour
// takes a hue unchanged.
constexpr std::array<unsigned, 11> MAP_STOPS = {0x440154, 0x482475, 0x414487, 0x355f8d,
                                                0x2a788e, 0x21918c, 0x22a884, 0x44bf70,
                                                0x7ad151, 0xbddf26, 0xfde725};
constexpr std::array<unsigned, LINE_HUES> HUES = {0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd,
                                                  0x8c564b, 0xe377c2, 0x17becf, 0x7f7f7f, 0xbcbd22};

Colour FromHex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

}  // namespace

Colour MapColour(double t) {
    t = std::clamp(t, 0.0, 1.0) * (MAP_STOPS.size() - 1);
    // The last stop has no successor, so the index is held at 9: t = 1 gives 9 with along = 1, the
    // last stop itself. t = 0.25 gives 2.5, halfway between stops 2 and 3.
    const auto below = std::min<std::size_t>(static_cast<std::size_t>(t), MAP_STOPS.size() - 2);
    const double along = t - static_cast<double>(below);
    const Colour low = FromHex(MAP_STOPS[below]);
    const Colour high = FromHex(MAP_STOPS[below + 1]);
    return {low.red + along * (high.red - low.red), low.green + along * (high.green - low.green),
            low.blue + along * (high.blue - low.blue)};
}

Colour LineColour(int index, int count) {
    return FromHex(HUES[static_cast<std::size_t>(index % std::min(count, LINE_HUES))]);
}
