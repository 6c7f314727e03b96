// From main() to WinMain on the desktop: the SDL display and one instance per user and screen.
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
#include "platform/host/run_winmain.h"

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

int RunProgram(int argc, char** argv) {
    // A write to a server that has gone away, or to a raise peer that hung up, must fail with EPIPE
    // and reach the code that ends the program cleanly; left at its default, the signal kills the
    // program on the spot with its raise socket left behind.
    std::signal(SIGPIPE, SIG_IGN);
    auto opened = SdlDisplay::Open();
    if (!opened.Ok()) {
        std::fprintf(stderr, "grelvian: no display available (%s)\n", opened.Reason().c_str());
        return 1;
    }
    auto display = opened.TakeDisplay();
    // Ended from outside (a logout, kill, Ctrl+C), the program closes as Close closes it.
    const auto signals =
        CloseSignals::Install([&shown = *display] { shown.PostToMainThread(CloseProgramWindows); });
    PerUserInstance instance(display->ScreenName());
    return RunWinMain(std::move(display), &instance, SW_SHOWNORMAL, JoinArguments(argc, argv));
}

}  // namespace platform
