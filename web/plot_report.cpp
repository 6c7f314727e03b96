// The program reads the tick count once per accepted Plot, for its seed, right after it has read
// and accepted the percentage in its box; so at that moment the box still holds the percentage
// of the run. The window's class name and the box's identifier are the program's own, fixed by
// it, and nothing here changes either.
#include "web/plot_report.h"

#include <emscripten/emscripten.h>

#include <cstdint>

#include "classic/user.h"
#include "platform/kernel/clock.h"

namespace {

constexpr const char* MAIN_CLASS = "GrelvianMain";
constexpr int PERCENTAGE_BOX = 1000;

// The box's percentage, read as the program reads it (digits only; empty is 0), or -1 if it is
// not one the program accepts.
int PercentageInTheBox() {
    HWND main = FindWindow(MAIN_CLASS, nullptr);
    HWND box = main ? GetDlgItem(main, PERCENTAGE_BOX) : nullptr;
    if (!box) return -1;
    char text[9] = {};
    GetWindowText(box, text, sizeof text);
    int value = 0;
    for (const char* digit = text; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') return -1;
        value = value * 10 + (*digit - '0');
        if (value > 99) return -1;
    }
    return value;
}

// clang-format off
EM_JS(void, grelvian_page_plot, (int seed, int discard), {
    if (Module['onPlotSeed']) Module['onPlotSeed'](seed, discard);
});
// clang-format on

void TickCountRead(std::uint32_t ticks) {
    grelvian_page_plot(static_cast<int>(ticks & 0xFFFF), PercentageInTheBox());
}

}  // namespace

void ReportPlotsToThePage() { platform::WatchTickCountReads(TickCountRead); }
