// From main() to WinMain: the real display, the single-instance rule, and the hooks through which
// a second start's FindWindow and BringWindowToTop reach the running instance.
#include <cstdio>
#include <string>
#include <vector>

#include "classic/user.h"
#include "platform/backend/sdl/sdl_display.h"
#include "platform/startup/raise_client.h"
#include "platform/startup/runtime_directory.h"
#include "platform/startup/single_instance.h"
#include "platform/startup/startup.h"
#include "platform/startup/winmain.h"
#include "platform/window/display.h"
#include "platform/window/foreign_windows.h"
#include "platform/window/window_system.h"

namespace platform {
namespace {

constexpr HINSTANCE PROGRAM_INSTANCE{1};
// Any handle but 0 tells WinMain that another instance runs; nothing is looked up through it.
constexpr HINSTANCE PREVIOUS_INSTANCE{2};
constexpr HWND RUNNING_INSTANCE_WINDOW{FOREIGN_WINDOW_FIRST};

// On the main thread, at a second start's request. Every top-level window comes up, back to
// front, so that a message box stays above the window it belongs to.
void RaiseProgramWindows() {
    const std::vector<HWND> windows = TopLevelWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        BringWindowToTop(*window);
}

// For a second start, while its WinMain runs: a window of any class that this process lacks is
// the running instance's, and raising it sends the request.
class ForeignWindowHooks {
public:
    explicit ForeignWindowHooks(std::string socketPath) {
        SetForeignWindowFinder([](std::string_view) { return RUNNING_INSTANCE_WINDOW; });
        SetForeignWindowRaiser([socketPath = std::move(socketPath)](HWND hwnd) {
            return hwnd == RUNNING_INSTANCE_WINDOW && SendRaiseRequest(socketPath).Ok();
        });
    }
    ~ForeignWindowHooks() {
        SetForeignWindowFinder({});
        SetForeignWindowRaiser({});
    }
    ForeignWindowHooks(const ForeignWindowHooks&) = delete;
    ForeignWindowHooks& operator=(const ForeignWindowHooks&) = delete;
};

std::string JoinArguments(int argc, char** argv) {
    std::string line;
    for (int index = 1; index < argc; ++index) {
        if (index > 1) line += ' ';
        line += argv[index];
    }
    return line;
}

}  // namespace

int RunWinMain(int showCommand, std::string_view commandLine) {
    // The display the listener hands its requests to; it stays installed while WinMain runs.
    Display& display = CurrentDisplay();
    const SingleInstance instance = SingleInstance::Claim(
        ChooseRuntimeDirectory(), [&display] { display.PostToMainThread(RaiseProgramWindows); });
    const std::string line(commandLine);
    if (instance.Role() == InstanceRole::Second) {
        const ForeignWindowHooks hooks(instance.SocketPath());
        return WinMain(PROGRAM_INSTANCE, PREVIOUS_INSTANCE, line.c_str(), showCommand);
    }
    return WinMain(PROGRAM_INSTANCE, HINSTANCE{}, line.c_str(), showCommand);
}

int RunProgram(int argc, char** argv) {
    auto opened = SdlDisplay::Open();
    if (!opened.Ok()) {
        std::fprintf(stderr, "grelvian: no display available (%s)\n", opened.Reason().c_str());
        return 1;
    }
    InstallDisplay(opened.TakeDisplay());
    return RunWinMain(SW_SHOWNORMAL, JoinArguments(argc, argv));
}

}  // namespace platform
