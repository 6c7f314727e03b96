// The installed display. When nothing was installed, a headless one stands in, so that code that
// makes windows without a screen (tools, tests of drawing code) still works.
#include "platform/window/display.h"

#include "platform/backend/headless/headless_display.h"

namespace platform {
namespace {

std::unique_ptr<Display> installed;

}  // namespace

Display& CurrentDisplay() {
    if (!installed) InstallDisplay(std::make_unique<headless::HeadlessDisplay>());
    return *installed;
}

void InstallDisplay(std::unique_ptr<Display> display) {
    // The clock goes first: the old display owns the clock GetTickCount reads.
    InstallClock(nullptr);
    installed = std::move(display);
    if (installed) InstallClock(&installed->GetClock());
}

}  // namespace platform
