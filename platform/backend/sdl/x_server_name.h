// The one name of an X server, however DISPLAY spells it, so that every start on one server
// meets the others there. Knows nothing of SDL or Xlib: it only reads the text.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// ":1", "unix:1", ":1.0", "unix:1.2", "unix/:1" and ":01" all reach display 1 through its local
// socket and give ":1": the screen after the dot, the local transport's spellings and leading
// zeros go. A spelling over the network ("host:1", "localhost:1") keeps its host, since it may be
// another server (a forwarded one, say). Text that is no display name comes back unchanged.
std::string XServerName(std::string_view display);

}  // namespace platform
