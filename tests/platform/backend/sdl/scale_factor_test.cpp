// The high-density rule: which screens get a whole factor, and that the factor never leaves the
// program less than a 640 x 480 screen.
#include <gtest/gtest.h>

#include "platform/backend/sdl/scale_factor.h"
#include "platform/backend/sdl/x11_link.h"

namespace platform {
namespace {

// The figures are, in order, the reported density, the desktop's width and height, the usable
// width and height, and the dpi set by the desktop. Density and setting may be absent.
struct ScaleCase {
    const char* name;
    ScreenFigures figures;
    int expected;
};

TEST(ScaleFactor, FollowsDensityAndDesktopSize) {
    // Density counts in whole multiples of 96, rounded down: 191 gives 1, 192 gives 2, 300 gives
    // 3. A large desktop can raise the factor too, but needs both sides: 3840 x 2160 doubles, 3840
    // x 1080 does not.
    const ScaleCase cases[] = {
        {"plain 96 dpi full HD", {96.0f, 1920, 1080, 1920, 1050, std::nullopt}, 1},
        {"191 dpi is not yet twice 96", {191.0f, 2560, 1440, 2560, 1400, std::nullopt}, 1},
        {"192 dpi doubles", {192.0f, 2560, 1600, 2560, 1560, std::nullopt}, 2},
        {"4K desktop reporting 96 dpi doubles", {96.0f, 3840, 2160, 3840, 2120, std::nullopt}, 2},
        {"wide but not tall desktop stays", {96.0f, 3840, 1080, 3840, 1050, std::nullopt}, 1},
        {"unknown density, 4K desktop", {std::nullopt, 3840, 2160, 3840, 2160, std::nullopt}, 2},
        {"unknown density, small desktop", {std::nullopt, 1024, 768, 1024, 768, std::nullopt}, 1},
        {"nonsense density is ignored", {-1.0f, 1024, 768, 1024, 768, std::nullopt}, 1},
        {"triple density", {300.0f, 3200, 1800, 3200, 1800, std::nullopt}, 3},
        {"8K desktop", {96.0f, 7680, 4320, 7680, 4320, std::nullopt}, 4},
    };
    for (const ScaleCase& scaleCase : cases) {
        EXPECT_EQ(ChooseScaleFactor(scaleCase.figures), scaleCase.expected) << scaleCase.name;
    }
}

// The desktop's own setting decides, whatever the screen reports or measures.
TEST(ScaleFactor, FollowsTheDesktopsSettingFirst) {
    // The setting can lower the factor as well as raise it: 96 keeps a 4K desktop at 1. It does
    // not override the minimum screen, since 959 usable rows halved fall short of 480.
    const ScaleCase cases[] = {
        {"Xft.dpi 192 on a screen reporting 96", {96.0f, 2560, 1600, 2560, 1560, 192.0f}, 2},
        {"Xft.dpi 96 on a 4K desktop", {96.0f, 3840, 2160, 3840, 2120, 96.0f}, 1},
        {"Xft.dpi 144 is not yet twice 96", {std::nullopt, 2560, 1600, 2560, 1560, 144.0f}, 1},
        {"Xft.dpi 288 triples", {96.0f, 3840, 2160, 3840, 2160, 288.0f}, 3},
        {"still a classic screen left", {96.0f, 1280, 1000, 1280, 959, 192.0f}, 1},
    };
    for (const ScaleCase& scaleCase : cases) {
        EXPECT_EQ(ChooseScaleFactor(scaleCase.figures), scaleCase.expected) << scaleCase.name;
    }
}

TEST(DesktopResources, DpiIsReadAsXrdbWritesIt) {
    // The name must match in full, so Xft.dpiScale is not taken for Xft.dpi. Zero or a word counts
    // as no setting at all, and blanks around the name and colon are allowed.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"Xft.dpi:\t192\n", 192.0f},
        {"Xcursor.size:\t48\nXft.antialias:\t1\nXft.dpi:\t144.5\n", 144.5f},
        {"  Xft.dpi : 120", 120.0f},
        {"Xft.dpi:\tlarge\n", std::nullopt},
        {"Xft.dpi:\t0\n", std::nullopt},
        {"Xft.dpiScale:\t2\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [resources, dpi] : cases)
        EXPECT_EQ(DpiFromResources(resources), dpi) << resources;
}

TEST(ScaleFactor, KeepsAtLeastAClassicScreen) {
    // Dense, but halving would leave less than 640 x 480 of usable screen.
    EXPECT_EQ(ChooseScaleFactor({200.0f, 1024, 768, 1024, 768, std::nullopt}), 1);
    // The usable height decides, not the full one: 959 / 2 is just under 480, while 960 / 2 meets
    // it exactly.
    EXPECT_EQ(ChooseScaleFactor({200.0f, 1280, 1000, 1280, 959, std::nullopt}), 1);
    EXPECT_EQ(ChooseScaleFactor({200.0f, 1280, 1000, 1280, 960, std::nullopt}), 2);
    // Three times as dense, room for two only.
    EXPECT_EQ(ChooseScaleFactor({300.0f, 1600, 1200, 1600, 1200, std::nullopt}), 2);
    // Even a screen with no size gives 1, never 0.
    EXPECT_EQ(ChooseScaleFactor({400.0f, 0, 0, 0, 0, std::nullopt}), 1);
}

}  // namespace
}  // namespace platform
