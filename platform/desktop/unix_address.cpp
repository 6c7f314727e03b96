// Unix socket addresses; see unix_address.h.
#include "platform/desktop/unix_address.h"

#include <sys/socket.h>

#include <cstring>

namespace platform {

// Turns a path into a Unix socket address, refusing one that would not fit whole together with its
// terminator.
Result<sockaddr_un> UnixAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return Result<sockaddr_un>::Failure("socket path is too long for a Unix socket: " + path);
    }
    // The extra byte is the terminating null.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return Result<sockaddr_un>::Success(address);
}

}  // namespace platform
