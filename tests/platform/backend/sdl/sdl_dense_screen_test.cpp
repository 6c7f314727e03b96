// The SDL backend on a high-density screen: a private 3840 x 2160 Xvfb, on which every program
// pixel is shown as a 2 x 2 block and the mouse is mapped back into program pixels; and a screen
// whose desktop sets its scale in its X resources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/xvfb_server.h"
#include "tests/platform/backend/sdl/screen_fixture.h"

namespace platform {
namespace {

TEST(SdlDenseScreen, ShowsProgramPixelsAsBlocksAndMapsTheMouseBack) {
    if (!testing_display::FindXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    const auto server = testing_display::XvfbServer::Start("3840x2160x24");
    ASSERT_TRUE(server) << "Xvfb did not start";
    const DisplayVariable screen(server->DisplayName());
    const auto x = testing_display::XSeat::Connect(server->DisplayName());
    ASSERT_TRUE(x);
    auto opened = SdlDisplay::Open();
    ASSERT_TRUE(opened.Ok()) << opened.Reason();
    const auto display = opened.TakeDisplay();

    EXPECT_EQ(display->ScaleFactor(), 2);
    EXPECT_EQ(display->ScreenWidth(), 1920);
    EXPECT_EQ(display->ScreenHeight(), 1080);

    Surface surface(30, 30, MakePixel(0, 0, 255));
    surface.Row(0)[0] = MakePixel(255, 0, 0);
    surface.Row(0)[1] = MakePixel(0, 255, 0);
    const DisplayWindowId window = display->AddWindow("Grelvian dense", {10, 20, 40, 50});
    display->Show(window, WindowShow::Normal);
    display->Present(window, surface, surface.Bounds());

    const auto found = x->FindWindowByName("Grelvian dense");
    ASSERT_TRUE(found);
    const auto place = x->PlaceOf(*found);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->x, 20);
    EXPECT_EQ(place->y, 40);
    EXPECT_EQ(place->width, 60);
    EXPECT_EQ(place->height, 60);
    // The red program pixel covers screen pixels 20..21 x 40..41; green follows at 22.
    display->FinishPresenting();
    EXPECT_EQ(x->PixelAt(20, 40), MakePixel(255, 0, 0));
    EXPECT_EQ(x->PixelAt(21, 41), MakePixel(255, 0, 0));
    EXPECT_EQ(x->PixelAt(22, 40), MakePixel(0, 255, 0));
    EXPECT_EQ(x->PixelAt(23, 41), MakePixel(0, 255, 0));
    EXPECT_EQ(x->PixelAt(24, 40), MakePixel(0, 0, 255));
    EXPECT_EQ(x->PixelAt(20, 42), MakePixel(0, 0, 255));

    // The lower right screen pixel of program pixel (5, 7).
    x->Click(20 + 2 * 5 + 1, 40 + 2 * 7 + 1);
    const auto down = WaitForInput(
        *display, [](const InputEvent& input) { return input.kind == InputKind::MouseDown; });
    ASSERT_TRUE(down);
    EXPECT_EQ(down->window, window);
    EXPECT_EQ(down->x, 5);
    EXPECT_EQ(down->y, 7);
}

// A desktop that sets Xft.dpi to 192 on an ordinary screen (which reports 96 dpi) gets its
// windows doubled, and one that sets 96 on a 4K screen gets them as they are.
TEST(SdlDenseScreen, FollowsTheScaleTheDesktopSetsInItsResources) {
    if (!testing_display::FindXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    const std::pair<const char*, int> cases[] = {{"1920x1080x24", 2}, {"3840x2160x24", 1}};
    for (const auto& [screenSize, expected] : cases) {
        const auto server = testing_display::XvfbServer::Start(screenSize);
        ASSERT_TRUE(server) << "Xvfb did not start";
        const DisplayVariable screen(server->DisplayName());
        const auto x = testing_display::XSeat::Connect(server->DisplayName());
        ASSERT_TRUE(x);
        x->SetResources(expected == 2 ? "Xft.antialias:\t1\nXft.dpi:\t192\n" : "Xft.dpi:\t96\n");
        auto opened = SdlDisplay::Open();
        ASSERT_TRUE(opened.Ok()) << opened.Reason();
        const auto display = opened.TakeDisplay();
        EXPECT_EQ(display->ScaleFactor(), expected) << screenSize;

        const DisplayWindowId window = display->AddWindow("Grelvian scaled", {10, 20, 40, 50});
        display->Show(window, WindowShow::Normal);
        display->Present(window, Surface(30, 30, MakePixel(0, 0, 255)), {0, 0, 30, 30});
        const auto found = x->FindWindowByName("Grelvian scaled");
        ASSERT_TRUE(found);
        const auto place = x->PlaceOf(*found);
        ASSERT_TRUE(place);
        EXPECT_EQ(place->width, 30 * expected) << screenSize;
        EXPECT_EQ(place->height, 30 * expected) << screenSize;
    }
}

}  // namespace
}  // namespace platform
