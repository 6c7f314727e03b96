// From main() to WinMain on the desktop: the SDL display and one instance per user and screen,
// and the end of it all in order.
#include "platform/desktop/run_program.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <utility>

#include "classic/user.h"
#include "platform/backend/sdl/sdl_display.h"
#include "platform/desktop/close_signals.h"
#include "platform/desktop/instance_names.h"
#include "platform/desktop/per_user_instance.h"
#include "platform/desktop/raise_client.h"
#include "platform/desktop/runtime_directory.h"
#include "platform/desktop/stray_exit.h"
#include "platform/host/run_winmain.h"
#include "platform/window/window_system.h"

namespace platform {
namespace {

std::string JoinArguments(int argc, char** argv) {
    std::string line;
    for (int index = 1; index < argc; ++index) {
        if (index > 1) line += ' ';
        line += argv[index];
    }
    return line;
}

}  // namespace

int RunDesktopWinMain(int showCommand, std::string_view commandLine, std::string screen) {
    PerUserInstance instance(std::move(screen));
    return RunWinMainOnInstalledDisplay(&instance, showCommand, commandLine);
}

Status SendRaiseRequestToRunningInstance(std::string_view screen) {
    const auto directory = ChooseRuntimeDirectory();
    if (!directory.Ok()) return Status::Failure(directory.Reason());
    return SendRaiseRequest(directory.Value() + "/" + SocketFileName(screen));
}

int RunProgram(int argc, char** argv, const std::function<void(Display&)>& beforeWinMain) {
    // A write to a server that has gone away, or to a raise peer that hung up, must fail with EPIPE
    // and reach the code that ends the program cleanly; left at its default, the signal kills the
    // program on the spot with its raise socket left behind.
    std::signal(SIGPIPE, SIG_IGN);
    const StrayExitGuard strayExit;
    auto opened = SdlDisplay::Open();
    if (!opened.Ok()) {
        std::fprintf(stderr, "grelvian: no display available (%s)\n", opened.Reason().c_str());
        return 1;
    }
    auto display = opened.TakeDisplay();
    Display& shown = *display;
    const std::string screen = display->ScreenName();
    // Ended from outside (a logout, kill, Ctrl+C), the program closes as Close closes it.
    const auto signals = CloseSignals::Install([&shown](CloseSignals::Answer answer) {
        shown.PostToMainThread([answer = std::move(answer)] {
            answer();
            CloseProgramWindows();
        });
    });
    InstallDisplay(std::move(display));
    if (beforeWinMain) beforeWinMain(shown);
    int status = 0;
    {
        PerUserInstance instance(screen);
        status = RunWinMainOnInstalledDisplay(&instance, SW_SHOWNORMAL, JoinArguments(argc, argv));
    }  // no second start reaches the display any more, and the lock and socket are gone
    // The rest in order, while the screen is still there: whatever windows are left, then the
    // display with SDL. A signal meanwhile still ends the process should this hang.
    if (signals) signals->StopCalling();
    ResetWindowSystem();
    InstallDisplay(nullptr);
    return status;
}

}  // namespace platform
