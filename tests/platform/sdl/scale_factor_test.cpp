// The high-density rule: which screens get a whole factor, and that the factor never leaves the
// program less than a 640 x 480 screen.
#include <gtest/gtest.h>

#include "platform/backend/sdl/scale_factor.h"

namespace platform {
namespace {

struct ScaleCase {
    const char* name;
    ScreenFigures figures;
    int expected;
};

TEST(ScaleFactor, FollowsDensityAndDesktopSize) {
    const ScaleCase cases[] = {
        {"plain 96 dpi full HD", {96.0f, 1920, 1080, 1920, 1050}, 1},
        {"191 dpi is not yet twice 96", {191.0f, 2560, 1440, 2560, 1400}, 1},
        {"192 dpi doubles", {192.0f, 2560, 1600, 2560, 1560}, 2},
        {"4K desktop reporting 96 dpi doubles", {96.0f, 3840, 2160, 3840, 2120}, 2},
        {"wide but not tall desktop stays", {96.0f, 3840, 1080, 3840, 1050}, 1},
        {"unknown density, 4K desktop", {std::nullopt, 3840, 2160, 3840, 2160}, 2},
        {"unknown density, small desktop", {std::nullopt, 1024, 768, 1024, 768}, 1},
        {"nonsense density is ignored", {-1.0f, 1024, 768, 1024, 768}, 1},
        {"triple density", {300.0f, 3200, 1800, 3200, 1800}, 3},
        {"8K desktop", {96.0f, 7680, 4320, 7680, 4320}, 4},
    };
    for (const ScaleCase& scaleCase : cases) {
        EXPECT_EQ(ChooseScaleFactor(scaleCase.figures), scaleCase.expected) << scaleCase.name;
    }
}

TEST(ScaleFactor, KeepsAtLeastAClassicScreen) {
    // Dense, but halving would leave less than 640 x 480 of usable screen.
    EXPECT_EQ(ChooseScaleFactor({200.0f, 1024, 768, 1024, 768}), 1);
    EXPECT_EQ(ChooseScaleFactor({200.0f, 1280, 1000, 1280, 959}), 1);
    EXPECT_EQ(ChooseScaleFactor({200.0f, 1280, 1000, 1280, 960}), 2);
    // Three times as dense, room for two only.
    EXPECT_EQ(ChooseScaleFactor({300.0f, 1600, 1200, 1600, 1200}), 2);
    EXPECT_EQ(ChooseScaleFactor({400.0f, 0, 0, 0, 0}), 1);
}

}  // namespace
}  // namespace platform
