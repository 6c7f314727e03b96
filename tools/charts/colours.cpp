// The colour map is eleven evenly spaced stops, interpolated linearly in sRGB; the stops are those
// of the widely used perceptually uniform violet-to-yellow map.
#include "tools/charts/colours.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<unsigned, 11> MAP_STOPS = {0x440154, 0x482475, 0x414487, 0x355f8d,
                                                0x2a788e, 0x21918c, 0x22a884, 0x44bf70,
                                                0x7ad151, 0xbddf26, 0xfde725};

Colour FromHex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

}  // namespace

Colour MapColour(double t) {
    t = std::clamp(t, 0.0, 1.0) * (MAP_STOPS.size() - 1);
    const auto below = std::min<std::size_t>(static_cast<std::size_t>(t), MAP_STOPS.size() - 2);
    const double along = t - static_cast<double>(below);
    const Colour low = FromHex(MAP_STOPS[below]);
    const Colour high = FromHex(MAP_STOPS[below + 1]);
    return {low.red + along * (high.red - low.red), low.green + along * (high.green - low.green),
            low.blue + along * (high.blue - low.blue)};
}

Colour OrderedLineColour(int index, int count) {
    return MapColour(LINE_MAP_TOP * index / std::max(1, count - 1));
}
