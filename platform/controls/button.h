// The "button" window class: BS_PUSHBUTTON and BS_DEFPUSHBUTTON. A click (press on the button,
// release over it) or the space bar sends WM_COMMAND to the parent with the button's identifier
// in wParam and MAKELPARAM(its handle, BN_CLICKED) in lParam.
#pragma once

#include "classic/types.h"

namespace platform {

constexpr const char* BUTTON_CLASS = "button";
constexpr WORD BN_CLICKED = 0;

// Registers the class; forgets the state of buttons made before a reset of the window system.
void RegisterButtonClass();

}  // namespace platform
