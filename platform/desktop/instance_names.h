// The names of the instance lock and socket in the runtime directory. Instances meet per user
// and per screen: a start on another screen (another X server) is a first start there, with a
// window of its own. The screen's name becomes part of the file names; without one (a display
// that is no screen, as in tests) the plain names stand.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// "grelvian.lock" and "grelvian.sock" without a screen name; "grelvian-x11-:1.lock" and so on
// with one ("x11-:1", "wayland-wayland-0"), a slash in it read as "_", and a name too long for a
// socket address cut to a hash of it.
std::string LockFileName(std::string_view screen);
std::string SocketFileName(std::string_view screen);

}  // namespace platform
