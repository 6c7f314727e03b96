// The running instance's listener for a second start; see raise_listener.h.
#include "platform/desktop/raise_listener.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/desktop/raise_protocol.h"
#include "platform/desktop/unix_address.h"
#include "platform/kernel/abrupt_exit.h"

namespace platform {
namespace {

// How long the listener pauses when a queued connection cannot be accepted.
constexpr int ACCEPT_RETRY_MS = 200;

// What the peer sent, up to LONGEST_REQUEST bytes and up to its newline, end or the timeout.
std::string ReadRequest(int connection) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(REQUEST_TIMEOUT_MS);
    std::string received;
    while (received.size() < LONGEST_REQUEST && received.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd waiting{connection, POLLIN, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[LONGEST_REQUEST];
        const ssize_t count =
            recv(connection, buffer, LONGEST_REQUEST - received.size(), MSG_DONTWAIT);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (count <= 0) break;
        received.append(buffer, static_cast<std::size_t>(count));
    }
    return received;
}

}  // namespace

Result<std::unique_ptr<RaiseListener>> RaiseListener::Start(std::string socketPath,
                                                            std::function<void()> onRaise,
                                                            PeerCheck acceptPeer) {
    using Result = Result<std::unique_ptr<RaiseListener>>;
    const auto address = UnixAddress(socketPath);
    if (!address.Ok()) return Result::Failure(address.Reason());
    FileDescriptor listening(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listening.IsOpen())
        return Result::Failure(std::string("cannot make a socket: ") + std::strerror(errno));
    // A socket file outlives a crashed instance; holding the lock, we know nobody listens there.
    unlink(socketPath.c_str());
    if (bind(listening.Get(), reinterpret_cast<const sockaddr*>(&address.Value()),
             sizeof(sockaddr_un)) != 0) {
        return Result::Failure("cannot bind " + socketPath + ": " + std::strerror(errno));
    }
    if (listen(listening.Get(), 4) != 0) {
        unlink(socketPath.c_str());
        return Result::Failure("cannot listen on " + socketPath + ": " + std::strerror(errno));
    }
    FileDescriptor stopSignal(eventfd(0, EFD_CLOEXEC));
    if (!stopSignal.IsOpen()) {
        unlink(socketPath.c_str());
        return Result::Failure(std::string("cannot make an eventfd: ") + std::strerror(errno));
    }
    if (!acceptPeer) {
        acceptPeer = [self = getuid()](const PeerCredentials& peer) {
            return IsTrustedPeer(peer, self);
        };
    }
    return Result::Success(std::make_unique<RaiseListener>(
        ConstructionKey{}, std::move(socketPath), std::move(listening), std::move(stopSignal),
        std::move(onRaise), std::move(acceptPeer)));
}

RaiseListener::RaiseListener(ConstructionKey, std::string socketPath, FileDescriptor listening,
                             FileDescriptor stopSignal, std::function<void()> onRaise,
                             PeerCheck acceptPeer)
    : socketPath(std::move(socketPath)),
      listening(std::move(listening)),
      stopSignal(std::move(stopSignal)),
      onRaise(std::move(onRaise)),
      acceptPeer(std::move(acceptPeer)),
      thread([this] { Serve(); }) {
    RemoveOnAbruptExit(this->socketPath);
}

RaiseListener::~RaiseListener() {
    const std::uint64_t one = 1;
    // An eventfd write of 8 bytes cannot be short; it fails only on overflow, which one write
    // cannot reach.
    [[maybe_unused]] const ssize_t written = write(stopSignal.Get(), &one, sizeof one);
    thread.join();
    ForgetOnAbruptExit(socketPath);
    unlink(socketPath.c_str());
}

void RaiseListener::Serve() {
    for (;;) {
        pollfd waiting[2] = {{listening.Get(), POLLIN, 0}, {stopSignal.Get(), POLLIN, 0}};
        if (poll(waiting, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;  // FIXME: a failing poll ends the listening; second starts then find nobody
        }
        if (waiting[1].revents != 0) return;
        // A listening socket in error has nothing more to give; waiting on it again would wake
        // at once, for ever.
        if ((waiting[0].revents & POLLIN) == 0) return;
        const FileDescriptor connection(accept4(listening.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (connection.IsOpen()) {
            Answer(connection);
        } else if (errno != EINTR && errno != ECONNABORTED) {
            // Out of descriptors or memory, the connection stays queued and poll would report it
            // again at once: pause instead of spinning, still listening for the stop signal.
            pollfd stop{stopSignal.Get(), POLLIN, 0};
            if (poll(&stop, 1, ACCEPT_RETRY_MS) != 0) return;
        }
    }
}

void RaiseListener::Answer(const FileDescriptor& connection) {
    const auto peer = ReadPeerCredentials(connection.Get());
    if (!peer || !acceptPeer(*peer)) return;
    if (ReadRequest(connection.Get()) == RAISE_REQUEST && onRaise) onRaise();
}

}  // namespace platform
