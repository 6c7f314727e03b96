// The message box's own window: a top-level popup with a caption bar, the message and an OK
// button, drawn from a MessageBoxLayout. It records how it was ended; the modal loop of
// MessageBox (message_box.cpp) watches for that and destroys it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classic/types.h"
#include "platform/controls/message_box_layout.h"

namespace platform {

constexpr const char* MESSAGE_BOX_CLASS = "MessageBox";

// Registers the class; forgets boxes made before a reset of the window system.
void RegisterMessageBoxClass();

// A hidden box of the layout's size at the screen position, owned by owner (may be 0), with its
// OK button; 0 when the window system refuses it.
HWND CreateMessageBoxWindow(HWND owner, const MessageBoxLayout& layout, std::string_view caption,
                            int x, int y);
HWND MessageBoxButton(HWND box);
// The message as the box shows it, one entry a line; empty for a bad handle. For hosts that
// present the screen in another form (the page's text for screen readers).
std::vector<std::string> MessageBoxLines(HWND box);

enum class MessageBoxProgress { Open, Ended, Gone };
// Gone when the box was destroyed behind the loop's back (with its owner, say).
MessageBoxProgress MessageBoxProgressOf(HWND box);
// Ends the box with the result (the keyboard's way; the OK button ends it with IDOK).
void EndMessageBox(HWND box, int result);
int MessageBoxResult(HWND box);

}  // namespace platform
