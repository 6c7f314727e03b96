// The high-density scale rule; see scale_factor.h for why it is this rule.
#include "platform/backend/sdl/scale_factor.h"

#include <algorithm>

namespace platform {
namespace {

constexpr float BASE_DPI = 96.0f;
constexpr int BASE_DESKTOP_WIDTH = 1920;
constexpr int BASE_DESKTOP_HEIGHT = 1080;
constexpr int SMALLEST_SCREEN_WIDTH = 640;
constexpr int SMALLEST_SCREEN_HEIGHT = 480;

}  // namespace

int ChooseScaleFactor(const ScreenFigures& figures) {
    int factor = 1;
    if (figures.desktopDpi && *figures.desktopDpi > 0.0f) {
        // The cast drops the fraction, so 144 dpi gives 1 and 192 gives 2; max lifts densities
        // below 96 from 0 to 1.
        factor = std::max(1, static_cast<int>(*figures.desktopDpi / BASE_DPI));
    } else {
        int byDensity = 1;
        if (figures.diagonalDpi && *figures.diagonalDpi > 0.0f)
            byDensity = static_cast<int>(*figures.diagonalDpi / BASE_DPI);
        // The smaller ratio counts, so a wide but low desktop of 3840 x 1600 gives min(2, 1) = 1.
        const int bySize = std::min(figures.desktopWidth / BASE_DESKTOP_WIDTH,
                                    figures.desktopHeight / BASE_DESKTOP_HEIGHT);
        factor = std::max({1, byDensity, bySize});
    }
    // Both dimensions must fit: 1920 x 900 usable at factor 2 leaves 450 rows, so the factor drops
    // to 1, where it stops even on a smaller screen.
    while (factor > 1 && (figures.usableWidth / factor < SMALLEST_SCREEN_WIDTH ||
                          figures.usableHeight / factor < SMALLEST_SCREEN_HEIGHT)) {
        --factor;
    }
    return factor;
}

}  // namespace platform
