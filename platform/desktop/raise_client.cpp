// The second start's raise request; see raise_client.h.
#include "platform/desktop/raise_client.h"

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/desktop/file_descriptor.h"
#include "platform/desktop/raise_protocol.h"
#include "platform/desktop/unix_address.h"

namespace platform {
namespace {

constexpr auto CONNECT_PATIENCE = std::chrono::seconds(1);
constexpr auto CONNECT_RETRY = std::chrono::milliseconds(20);

// ENOENT: no socket file yet. ECONNREFUSED: the file is there but nobody listens, as between the
// listener's bind and listen or after a crash. EAGAIN: the backlog is full. Any other error fails
// at once.
bool IsWorthRetrying(int error) {
    return error == ENOENT || error == ECONNREFUSED || error == EAGAIN;
}

}  // namespace

Status SendRaiseRequest(const std::string& socketPath) {
    using Result = Status;
    const auto address = UnixAddress(socketPath);
    if (!address.Ok()) return Result::Failure(address.Reason());
    // Checked only after a failed connect, so at least one attempt is made; with 20 ms pauses, one
    // second allows about 50.
    const auto giveUp = std::chrono::steady_clock::now() + CONNECT_PATIENCE;
    for (;;) {
        // Non-blocking, so that a full backlog is a retry instead of a hang.
        const FileDescriptor connection(
            socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!connection.IsOpen())
            return Result::Failure(std::string("cannot make a socket: ") + std::strerror(errno));
        if (connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address.Value()),
                    sizeof(sockaddr_un)) == 0) {
            // Six bytes always fit an empty socket buffer: one send is the whole request.
            const ssize_t sent =
                send(connection.Get(), RAISE_REQUEST.data(), RAISE_REQUEST.size(), MSG_NOSIGNAL);
            // MSG_NOSIGNAL makes a listener that hung up an EPIPE here instead of a SIGPIPE that
            // could end the process.
            if (sent < 0)
                return Result::Failure("cannot send to " + socketPath + ": " +
                                       std::strerror(errno));
            if (sent != static_cast<ssize_t>(RAISE_REQUEST.size())) {
                return Result::Failure("the request to " + socketPath + " was cut short");
            }
            // Success means the bytes were queued, not that a window was raised: the listener
            // sends no reply and may drop the peer.
            return Result::Success();
        }
        // Saved first, as the calls below may change errno before the message is built.
        const int error = errno;
        if (!IsWorthRetrying(error) || std::chrono::steady_clock::now() >= giveUp) {
            return Result::Failure("cannot reach the running instance at " + socketPath + ": " +
                                   std::strerror(error));
        }
        std::this_thread::sleep_for(CONNECT_RETRY);
    }
}

}  // namespace platform
