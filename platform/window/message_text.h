// The text arguments of WM_CREATE, WM_SETTEXT and WM_GETTEXT, for DefWindowProc and for controls
// that keep their own text. These messages carry a pointer token in lParam (see
// pointer_parameters.h); a token that stands for nothing reads as an empty text and takes no copy.
#pragma once

#include <string>
#include <string_view>

#include "classic/types.h"

namespace platform {

// WM_CREATE: the window name given to CreateWindow.
std::string CreationText(LPARAM lParam);
// WM_SETTEXT: the new text.
std::string SetTextArgument(LPARAM lParam);
// WM_GETTEXT: copies at most count - 1 characters and a terminating zero into the caller's
// buffer; returns the characters copied (0 with a count of 0, which copies nothing).
LRESULT CopyTextToGetText(WPARAM count, LPARAM lParam, std::string_view text);

}  // namespace platform
