// SDL key codes to the classic virtual-key codes of WM_KEYDOWN and WM_KEYUP, and the control
// characters the classic keyboard types for keys that SDL reports no text for.
#pragma once

#include <SDL.h>

namespace platform {

// The virtual-key code of a key, 0 for keys the program has no code for (function keys, most
// punctuation: their characters still arrive as text).
int VirtualKeyFor(SDL_Keycode key);

// The character a key types without text from SDL: Backspace 8, Tab 9, Return 13, Escape 27,
// and with Control held a letter its control code (Ctrl+C is 3), as the classic keyboard driver
// produces them; 0 for every other key.
char ControlCharacterFor(SDL_Keycode key, bool control);

}  // namespace platform
