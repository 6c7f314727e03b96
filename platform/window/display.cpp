// The installed display. The window core knows no backend: a host installs one before the first
// window (the SDL display on a desktop, the headless one in tests and tools).
#include "platform/window/display.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

// Ended only by InstallDisplay, never by a static destructor: a display left installed at exit()
// (which may come from inside a library's failure) is left alone rather than torn down there.
// Hosts uninstall theirs before they return.
Display* installed = nullptr;

}  // namespace

Display& CurrentDisplay() {
    if (!installed) {
        // A host that forgot its display: no window could ever be shown, so say so at once.
        std::fputs("grelvian: the window system was used before a display was installed\n", stderr);
        std::abort();
    }
    return *installed;
}

void InstallDisplay(std::unique_ptr<Display> display) {
    // The clock goes first: the old display owns the clock GetTickCount reads.
    InstallClock(nullptr);
    std::unique_ptr<Display>(std::exchange(installed, nullptr)).reset();
    installed = display.release();
    if (installed) InstallClock(&installed->GetClock());
}

}  // namespace platform
