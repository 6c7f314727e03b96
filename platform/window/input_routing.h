// Turns the display's input events into messages for the window they belong to at the moment the
// program takes them: mouse events to the capture window or the window under the pointer, keys
// to the focus window, a desktop close request to its top-level window as WM_CLOSE. Input that
// no window may take is dropped.
//
// Leans on the window tree, the input state and the message queue. It also keeps the key and
// button state that GetKeyState reports, as of the last input message taken.
#pragma once

#include <optional>

#include "classic/user.h"
#include "platform/window/message_queue.h"

namespace platform {

// The message the first waiting input event makes, dropping events no window may take. When
// remove is set the event leaves the queue and the key state follows it. An event whose message
// the filter refuses stays, and holds back the input behind it.
std::optional<MSG> TakeInput(const MessageFilter& filter, bool remove);

// Whether the key or mouse button is down, as far as the messages taken so far tell.
bool KeyIsDown(int virtualKey);

}  // namespace platform
