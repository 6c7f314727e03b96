// The desktop host: what runs between main() and WinMain on a desktop. It opens the SDL display
// and lets only one instance of the program run per user and screen (per_user_instance.h), reaching
// the running one when another starts. Everything else is the host seam's (platform/host). This
// is the desktop host's one public header: what tools, fuzzers and tests outside it may call.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/kernel/result.h"
#include "platform/window/display.h"

namespace platform {

// Opens the SDL display (one line on stderr and status 1 when there is no screen) and runs
// WinMain on it through RunWinMain, with SW_SHOWNORMAL and the arguments as the command line;
// then ends the instance claim, the windows and the display, in that order, before it returns.
// beforeWinMain, for tests, is called with the display installed.
int RunProgram(int argc, char** argv, const std::function<void(Display&)>& beforeWinMain = {});

// WinMain under the per-user instance rule, on the display already installed: for tests. screen
// names the screen the instance counts as being on (see instance_names.h); none by default.
int RunDesktopWinMain(int showCommand, std::string_view commandLine = {}, std::string screen = {});

// Where the instance lock and socket live, instead of $XDG_RUNTIME_DIR or the private fallback
// directory: for tests. The directory must be private to the user like the real one. An empty
// path restores the real choice.
void SetRuntimeDirectoryForTesting(std::string path);

// What a second start on this screen (none by default) sends the instance that runs there: the
// request to bring its window to the top, over its socket in the runtime directory. For tests and
// fuzzers that play a second start from outside.
Status SendRaiseRequestToRunningInstance(std::string_view screen = {});

}  // namespace platform
