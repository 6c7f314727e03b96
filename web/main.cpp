// The web page's main(): the browser's display and the program's place in the page's in-memory
// file system, and then WinMain through the host seam, as the desktop's main() does. A page
// runs the program once, alone (a second tab runs one of its own); when it ends, the page says
// so and how to start it again. The page hears of each Plot's seed (plot_report.h).
#include <unistd.h>

#include <memory>

#include "classic/user.h"
#include "platform/backend/web/browser/browser_bridge.h"
#include "platform/backend/web/browser/browser_display.h"
#include "platform/host/run_winmain.h"
#include "web/plot_report.h"

namespace {

// The page puts BKGND.BMP in this folder before the program starts.
constexpr const char* PROGRAM_PATH = "/grelvian/grelvian";

}  // namespace

int main() {
    // The program finds its own path where a Linux process does, and its picture beside it.
    symlink(PROGRAM_PATH, "/proc/self/exe");
    ReportPlotsToThePage();
    const int status = platform::RunWinMain(std::make_unique<platform::browser::BrowserDisplay>(),
                                            nullptr, SW_SHOWNORMAL);
    grelvian_bridge_ended(status);
    return status;
}
