// The window system on the SDL backend, as the program uses it: a popup made with CreateWindow
// appears on the X screen with what its window procedure painted, and a real click on it
// reaches the procedure as WM_LBUTTONDOWN in client pixels.
#include <gtest/gtest.h>

#include <vector>

#include "classic/classic.h"
#include "platform/window/window_system.h"
#include "tests/platform/backend/sdl/screen_fixture.h"
#include "tests/support/run_messages.h"
#include "tests/support/solid_paint.h"

namespace platform {
namespace {

// Drives one popup from registration to destruction and compares two views of it: what the X
// connection sees on the screen and what the window procedure is sent. The procedure appends
// button messages to a file-wide vector, which the test polls while it runs the message loop. The
// fixture hands its display over to the window system before the popup exists, so window state is
// reset after that handover and again before the display is taken away.
struct Received {
    UINT message;
    LPARAM lParam;
};
std::vector<Received> received;

LRESULT PopupProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintSolid(hwnd, RGB(255, 0, 0));
        return 0;
    }
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) received.push_back({message, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class WindowSystemOnScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before display is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Taken before the move empties display. It gives the test its scale factor and tells
        // TearDown whether the handover took place.
        sdl = display.get();
        InstallDisplay(std::move(display));
        ResetWindowSystem();
        received.clear();
    }
    void TearDown() override {
        if (sdl) {
            ResetWindowSystem();
            InstallDisplay(nullptr);
        }
        ScreenTest::TearDown();
    }

    SdlDisplay* sdl = nullptr;
};

TEST_F(WindowSystemOnScreen, PaintedPopupShowsAndTakesARealClick) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = PopupProcedure;
    windowClass.hInstance = HINSTANCE{1};
    windowClass.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    windowClass.lpszClassName = "ScreenTestPopup";
    ASSERT_TRUE(RegisterClass(&windowClass));
    const HWND hwnd = CreateWindow("ScreenTestPopup", "Grelvian on screen", WS_POPUP | WS_VISIBLE,
                                   150, 120, 120, 80, HWND{}, HMENU{}, HINSTANCE{1}, nullptr);
    ASSERT_TRUE(hwnd);
    UpdateWindow(hwnd);

    const auto found = x->FindWindowByName("Grelvian on screen");
    ASSERT_TRUE(found);
    const auto place = x->PlaceOf(*found);
    ASSERT_TRUE(place);
    const int scale = sdl->ScaleFactor();
    EXPECT_EQ(place->width, 120 * scale);
    EXPECT_EQ(place->height, 80 * scale);
    // Opposite corners are probed. At scale 2 the last client pixel, (119, 79), begins at (238,
    // 158) of a 240 by 160 window.
    const auto screenIsRed = [&] {
        return x->PixelAt(place->x + 119 * scale, place->y + 79 * scale) == MakePixel(255, 0, 0) &&
               x->PixelAt(place->x, place->y) == MakePixel(255, 0, 0);
    };
    EXPECT_TRUE(testing_display::RunMessagesUntil(hwnd, screenIsRed))
        << "the painted window never reached the screen";

    // The click is aimed in screen pixels, so the offset is scaled; the message must still say
    // (30, 40) at any scale.
    x->Click(place->x + 30 * scale, place->y + 40 * scale);
    ASSERT_TRUE(testing_display::RunMessagesUntil(hwnd, [] { return received.size() >= 2; }))
        << "no click arrived";
    EXPECT_EQ(received[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(LOWORD(received[0].lParam), 30);
    EXPECT_EQ(HIWORD(received[0].lParam), 40);
    EXPECT_EQ(received[1].message, WM_LBUTTONUP);
    DestroyWindow(hwnd);
    EXPECT_FALSE(x->FindWindowByName("Grelvian on screen"));
}

}  // namespace
}  // namespace platform
