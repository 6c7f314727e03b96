// The start-up code: what runs between main() and WinMain. It opens the real display and lets
// only one instance of the program run per user, reaching the running one when another starts.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Opens the SDL display (one line on stderr and status 1 when there is no screen), installs it,
// and runs RunWinMain with SW_SHOWNORMAL and the arguments as the command line.
int RunProgram(int argc, char** argv);

// Runs WinMain on the display already installed, as the only instance or as a second one. The
// first instance listens for a second one's request to come to the top; a second instance gets
// a previous-instance handle, and its FindWindow and BringWindowToTop reach the first instance's
// window. When the per-user runtime directory cannot be used, the program runs as if alone.
int RunWinMain(int showCommand, std::string_view commandLine = {});

// Where the instance lock and socket live, instead of $XDG_RUNTIME_DIR or the private fallback
// directory: for tests. The directory must be private to the user like the real one. An empty
// path restores the real choice.
void SetRuntimeDirectoryForTesting(std::string path);

}  // namespace platform
