// A Unix socket address for a path, or why there is none: the kernel takes at most 107 bytes of
// path, and a longer one must not be cut to a different name.
#pragma once

#include <sys/un.h>

#include <string>

#include "platform/kernel/result.h"

namespace platform {

Result<sockaddr_un> UnixAddress(const std::string& path);

}  // namespace platform
