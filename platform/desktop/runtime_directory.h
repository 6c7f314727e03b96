// The per-user directory that holds the instance lock and socket: $XDG_RUNTIME_DIR, or a private
// directory of our own under /tmp where there is none. Either is used only when it is a real
// directory (not a symbolic link), owned by the user, and closed to everyone else: otherwise
// another user could plant a socket that our second start would talk to. Another user who takes
// the fallback's name first gets a private directory of ours put beside it, not a program that
// quietly runs without its one-instance rule.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/kernel/result.h"

namespace platform {

// Success when path is a directory, not a symbolic link, owned by owner, with no permission for
// group or others.
Status CheckPrivateDirectory(const std::string& path, uid_t owner);

// The fallback directory, and why its usual name was passed over: empty when it was not.
struct FallbackDirectory {
    std::string path;
    std::string passedOver;
};

// base/grelvian-<owner>, made with mode 0700 when missing, then checked like any other. When that
// name fails the check (another user made it first, say), a private directory of the owner's
// own, base/grelvian-<owner>-XXXXXX, stands in for it: the first such one that passes the check,
// made when there is none, so that the owner's starts still find each other there.
Result<FallbackDirectory> PrepareFallbackDirectory(const std::string& base, uid_t owner);

// The directory set for testing, else $XDG_RUNTIME_DIR when it passes the check, else the
// fallback under /tmp (one line on stderr when its usual name was passed over); the reason when
// none can be used.
Result<std::string> ChooseRuntimeDirectory();

}  // namespace platform
