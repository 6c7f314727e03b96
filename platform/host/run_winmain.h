// The host seam: the one way from a host's own start-up to the program's WinMain.
//
//   A host (the desktop's main(), the test driver, a browser page's main()) makes a Display and,
//   if instances of the program can meet, an InstanceGuard, and calls
//       RunWinMain(std::move(display), guard /* or nullptr */, SW_SHOWNORMAL, commandLine);
//   which installs the display, installs the built-in controls, claims the instance through the
//   guard and calls WinMain, returning its result. The display stays installed afterwards.
//   A host that installs its display itself calls RunWinMainOnInstalledDisplay instead.
//
// Leans on the window system and the controls; knows nothing of any operating system, backend or
// way of finding other instances: those are the host's.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/window/display.h"

namespace platform {

enum class InstanceClaim { Only, Second };

// How a host lets only one instance of the program run. Without one, every start is the only one.
class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;
    // Called once, on the main thread, before WinMain. raiseThisInstance may be called from any
    // thread, for as long as the guard lives, when a later start asks this one to come to the top.
    virtual InstanceClaim Claim(std::function<void()> raiseThisInstance) = 0;
    // For a second start: asks the running instance to come to the top; false when it cannot be
    // reached.
    virtual bool RaiseRunningInstance() = 0;
};

// Runs WinMain as the only instance or as a second one. A second one gets a previous-instance
// handle, and its FindWindow and BringWindowToTop of a class it lacks reach the running instance's
// window through the guard.
int RunWinMain(std::unique_ptr<Display> display, InstanceGuard* guard, int showCommand,
               std::string_view commandLine = {});
int RunWinMainOnInstalledDisplay(InstanceGuard* guard, int showCommand,
                                 std::string_view commandLine = {});

}  // namespace platform
