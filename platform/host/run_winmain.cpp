// From a host to WinMain: the controls, the instance claim, and the hooks through which a second
// start's FindWindow and BringWindowToTop reach the running instance.
#include "platform/host/run_winmain.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classic/user.h"
#include "classic/winmain.h"
#include "platform/controls/registration.h"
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

// The guard's call for a raise: requests that come while one is still waiting for the main thread
// are that one, so that a flood of them costs one raise and no memory, and a raise asked for after
// the main thread has taken the waiting one is a raise of its own. Shared by the call and the work
// it posts, since either may outlive the other.
std::function<void()> MergedRaises(Display& display) {
    auto waiting = std::make_shared<std::atomic<bool>>(false);
    return [&display, waiting] {
        if (waiting->exchange(true)) return;
        display.PostToMainThread([waiting] {
            // Cleared first: a request during the raise asks for one more.
            waiting->store(false);
            RaiseProgramWindows();
        });
    };
}

// For a second start, while its WinMain runs: a window of any class that this process lacks is
// the running instance's, and raising it asks the guard.
class ForeignWindowHooks {
public:
    explicit ForeignWindowHooks(InstanceGuard& guard) {
        SetForeignWindowFinder([](std::string_view) { return RUNNING_INSTANCE_WINDOW; });
        SetForeignWindowRaiser([&guard](HWND hwnd) {
            return hwnd == RUNNING_INSTANCE_WINDOW && guard.RaiseRunningInstance();
        });
    }
    ~ForeignWindowHooks() {
        SetForeignWindowFinder({});
        SetForeignWindowRaiser({});
    }
    ForeignWindowHooks(const ForeignWindowHooks&) = delete;
    ForeignWindowHooks& operator=(const ForeignWindowHooks&) = delete;
};

}  // namespace

int RunWinMain(std::unique_ptr<Display> display, InstanceGuard* guard, int showCommand,
               std::string_view commandLine) {
    InstallDisplay(std::move(display));
    return RunWinMainOnInstalledDisplay(guard, showCommand, commandLine);
}

int RunWinMainOnInstalledDisplay(InstanceGuard* guard, int showCommand,
                                 std::string_view commandLine) {
    InstallControls();
    // The display the guard hands its requests to; it stays installed while WinMain runs.
    Display& display = CurrentDisplay();
    const std::string line(commandLine);
    if (guard && guard->Claim(MergedRaises(display)) == InstanceClaim::Second) {
        const ForeignWindowHooks hooks(*guard);
        return WinMain(PROGRAM_INSTANCE, PREVIOUS_INSTANCE, line.c_str(), showCommand);
    }
    return WinMain(PROGRAM_INSTANCE, HINSTANCE{}, line.c_str(), showCommand);
}

}  // namespace platform
