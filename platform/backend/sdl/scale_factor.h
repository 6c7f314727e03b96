// The whole-number factor by which the SDL backend enlarges the program's pixels on a
// high-density screen, so that a window drawn for a 96-dpi screen keeps its size and stays crisp.
// Pure arithmetic on figures the backend reads from SDL; reads nothing itself.
#pragma once

#include <optional>

namespace platform {

struct ScreenFigures {
    std::optional<float> diagonalDpi;  // absent when SDL cannot tell
    int desktopWidth = 0;              // the whole display, in screen pixels
    int desktopHeight = 0;
    int usableWidth = 0;  // without panels and docks, in screen pixels
    int usableHeight = 0;
    std::optional<float> desktopDpi;  // the desktop's own setting (Xft.dpi), when it has one
};

// The classic screens were drawn for 96 dpi; a display twice as dense shows every program pixel
// as 2 x 2 screen pixels. A desktop that sets its scale (Xft.dpi, which toolkits follow) is
// taken at its word: the whole factor its density gives over 96. Otherwise the factor is the
// larger of two estimates, because X servers often
// report a made-up density of 96: the density over 96, and the desktop's size over 1920 x 1080
// (a 3840 x 2160 desktop is a high-density one whatever it reports). It never leaves less than
// 640 x 480 program pixels of usable screen, the smallest classic screen, and is at least 1.
int ChooseScaleFactor(const ScreenFigures& figures);

}  // namespace platform
