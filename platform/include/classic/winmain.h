// The program's entry point, which the host seam (platform/host/run_winmain.h) calls once the host
// has made its display. The program defines it; the platform only declares it.
#pragma once

#include "classic/types.h"

// previous is not null when another instance of the program is running. The command line is the
// program's arguments joined by spaces; showCommand is how the main window is to be shown
// (SW_SHOWNORMAL). The result is the program's exit status.
int WinMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand);
