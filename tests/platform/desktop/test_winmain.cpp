// This test program's WinMain; see test_winmain.h.
#include "tests/platform/desktop/test_winmain.h"

#include "classic/winmain.h"

namespace platform {

std::function<int(const WinMainCall&)> winMainBody;
std::vector<WinMainCall> winMainCalls;

}  // namespace platform

int WinMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand) {
    using namespace platform;
    // A copy for the body: a nested start adds to the list while the body runs.
    const WinMainCall call{instance, previous, commandLine ? commandLine : "(null)", showCommand};
    winMainCalls.push_back(call);
    return winMainBody ? winMainBody(call) : 0;
}
