// What a desktop knows the program's windows by, set on each top-level window before it is
// shown: its class (WM_CLASS "grelvian", "Grelvian"; the menu entry names the second in
// StartupWMClass, which is how a dock ties the window to the entry) and its icon (_NET_WM_ICON,
// see window_icon.h). Only for X11; SDL's other screens are left as SDL makes them. Changes
// nothing the window shows or does.
#pragma once

#include <SDL.h>

namespace platform {

void IdentifyWindow(SDL_Window* window);

}  // namespace platform
