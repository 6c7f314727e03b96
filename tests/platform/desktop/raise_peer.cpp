// The raise listener's test peer; see raise_peer.h.
#include "tests/platform/desktop/raise_peer.h"

#include <sys/socket.h>

#include <cerrno>

#include "platform/desktop/file_descriptor.h"
#include "platform/desktop/unix_address.h"

namespace platform {

bool SendAndWaitForHangUp(const std::string& socketPath, const std::string& bytes) {
    const auto address = UnixAddress(socketPath);
    const FileDescriptor connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address.Value()),
                sizeof(sockaddr_un)) != 0) {
        return false;
    }
    if (!bytes.empty()) send(connection.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    char unused;
    const ssize_t received = recv(connection.Get(), &unused, 1, 0);
    // Closing with our bytes still unread makes the kernel reset the connection instead.
    return received == 0 || (received < 0 && errno == ECONNRESET);
}

}  // namespace platform
