// A window's pixels reach the screen the same whichever way they go: through memory shared with
// the server, or down the connection where the server offers no shared memory (a private Xvfb
// started without the extension). Both at scale 1 and after the window grows past the picture it
// started with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/xvfb_server.h"
#include "tests/platform/backend/sdl/screen_fixture.h"

namespace platform {
namespace {

constexpr Pixel RED = MakePixel(255, 0, 0);
constexpr Pixel GREEN = MakePixel(0, 255, 0);
constexpr Pixel BLUE = MakePixel(0, 0, 255);

TEST(SdlPresentPaths, TheScreenShowsWhatWasPresentedWithOrWithoutSharedMemory) {
    if (!testing_display::FindXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    const struct {
        const char* name;
        std::vector<std::string> serverArguments;
    } servers[] = {{"shared memory", {}}, {"no shared memory", {"-extension", "MIT-SHM"}}};
    for (const auto& server : servers) {
        SCOPED_TRACE(server.name);
        const auto xvfb = testing_display::XvfbServer::Start("1024x768x24", server.serverArguments);
        ASSERT_TRUE(xvfb) << "Xvfb did not start";
        const DisplayVariable screen(xvfb->DisplayName());
        const auto x = testing_display::XSeat::Connect(xvfb->DisplayName());
        ASSERT_TRUE(x);
        auto opened = SdlDisplay::Open();
        ASSERT_TRUE(opened.Ok()) << opened.Reason();
        const auto display = opened.TakeDisplay();
        ASSERT_EQ(display->ScaleFactor(), 1);

        Surface surface(60, 40, RED);
        const DisplayWindowId window = display->AddWindow("Grelvian paths", {100, 100, 160, 140});
        display->Show(window, WindowShow::Normal);
        display->Present(window, surface, surface.Bounds());
        const auto found = x->FindWindowByName("Grelvian paths");
        ASSERT_TRUE(found);
        const auto place = x->PlaceOf(*found);
        ASSERT_TRUE(place);
        const auto screenAt = [&](int column, int row) {
            display->FinishPresenting();
            return x->PixelAt(place->x + column, place->y + row);
        };
        WaitForInput(
            *display, [](const InputEvent&) { return false; }, 100);  // the exposes
        EXPECT_EQ(screenAt(0, 0), RED);
        EXPECT_EQ(screenAt(59, 39), RED);

        // A block, then a present of an area of which only one pixel changed.
        surface.FillRect({10, 5, 30, 15}, BLUE, surface.Bounds());
        display->Present(window, surface, {0, 0, 60, 40});
        surface.Row(20)[50] = GREEN;
        display->Present(window, surface, {40, 10, 60, 30});
        EXPECT_EQ(screenAt(10, 5), BLUE);
        EXPECT_EQ(screenAt(29, 14), BLUE);
        EXPECT_EQ(screenAt(30, 15), RED);
        EXPECT_EQ(screenAt(50, 20), GREEN);
        EXPECT_EQ(screenAt(49, 20), RED);

        // Grown: the new part and the old both as presented.
        Surface grown(90, 70, GREEN);
        grown.FillRect({0, 0, 10, 10}, BLUE, grown.Bounds());
        display->Present(window, grown, grown.Bounds());
        WaitForInput(
            *display, [](const InputEvent&) { return false; }, 100);
        EXPECT_EQ(screenAt(0, 0), BLUE);
        EXPECT_EQ(screenAt(10, 10), GREEN);
        EXPECT_EQ(screenAt(89, 69), GREEN);
        display->RemoveWindow(window);
    }
}

}  // namespace
}  // namespace platform
