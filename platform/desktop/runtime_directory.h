// The per-user directory that holds the instance lock and socket: $XDG_RUNTIME_DIR, or a private
// directory of our own under /tmp where there is none. Either is used only when it is a real
// directory (not a symbolic link), owned by the user, and closed to everyone else: otherwise
// another user could plant a socket that our second start would talk to.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/kernel/result.h"

namespace platform {

// Success when path is a directory, not a symbolic link, owned by owner, with no permission for
// group or others.
Status CheckPrivateDirectory(const std::string& path, uid_t owner);

// base/grelvian-<owner>, made with mode 0700 when missing, then checked like any other.
Result<std::string> PrepareFallbackDirectory(const std::string& base, uid_t owner);

// The directory set for testing, else $XDG_RUNTIME_DIR when it passes the check, else the
// fallback under /tmp; the reason when none can be used.
Result<std::string> ChooseRuntimeDirectory();

}  // namespace platform
