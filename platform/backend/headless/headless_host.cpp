// Session::RunWinMain, apart from the rest of the driver so that a tool that draws with a Session
// but has no WinMain of its own links without one.
#include "classic/user.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/host/run_winmain.h"

namespace platform::headless {

int Session::RunWinMain(std::string_view commandLine, InstanceGuard* guard) {
    return RunWinMainOnInstalledDisplay(guard, SW_SHOWNORMAL, commandLine);
}

}  // namespace platform::headless
