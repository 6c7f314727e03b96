// The running instance's listener for a second start; see raise_listener.h.
#include "platform/desktop/raise_listener.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/desktop/raise_protocol.h"
#include "platform/desktop/unix_address.h"
#include "platform/kernel/abrupt_exit.h"

namespace platform {
namespace {

// How long the listener pauses when a queued connection cannot be accepted.
constexpr int ACCEPT_RETRY_MS = 200;

// Peers served at once; a further one sends the longest-waiting away. Only the user's own
// programs get this far, so the limit guards against a mishap rather than an attacker.
constexpr std::size_t MOST_PEERS = 16;

using Clock = std::chrono::steady_clock;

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
    if (listen(listening.Get(), static_cast<int>(MOST_PEERS)) != 0) {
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

// A connection being read: what it sent so far and until when it may take.
struct RaiseListener::Peer {
    FileDescriptor connection;
    std::string received;
    Clock::time_point deadline;
};

void RaiseListener::Serve() {
    std::deque<Peer> peers;
    for (;;) {
        // Every peer is watched with the listening socket, so that one that says nothing
        // holds up no other: each is read as its bytes come and dropped at its own deadline.
        std::vector<pollfd> waiting{{listening.Get(), POLLIN, 0}, {stopSignal.Get(), POLLIN, 0}};
        int timeout = -1;
        const auto now = Clock::now();
        for (const Peer& peer : peers) {
            waiting.push_back({peer.connection.Get(), POLLIN, 0});
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(peer.deadline - now).count();
            timeout = timeout < 0 ? static_cast<int>(std::max<long>(left, 0))
                                  : std::min(timeout, static_cast<int>(std::max<long>(left, 0)));
        }
        if (poll(waiting.data(), waiting.size(), timeout) < 0) {
            if (errno == EINTR) continue;
            return;  // FIXME: a failing poll ends the listening; second starts then find nobody
        }
        if (waiting[1].revents != 0) return;
        // Peers first, by the places poll saw them in, before new ones change the order.
        for (std::size_t index = peers.size(); index-- > 0;) {
            if (waiting[2 + index].revents != 0 && !Read(peers[index]))
                peers.erase(peers.begin() + static_cast<std::ptrdiff_t>(index));
        }
        const auto afterReading = Clock::now();
        std::erase_if(peers,
                      [afterReading](const Peer& peer) { return peer.deadline <= afterReading; });
        if (waiting[0].revents == 0) continue;
        // A listening socket in error has nothing more to give; waiting on it again would wake
        // at once, for ever.
        if ((waiting[0].revents & POLLIN) == 0) return;
        FileDescriptor connection(
            accept4(listening.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (connection.IsOpen()) {
            const auto peer = ReadPeerCredentials(connection.Get());
            if (!peer || !acceptPeer(*peer)) continue;
            if (peers.size() == MOST_PEERS) peers.pop_front();
            peers.push_back({std::move(connection),
                             {},
                             afterReading + std::chrono::milliseconds(REQUEST_TIMEOUT_MS)});
        } else if (errno != EINTR && errno != ECONNABORTED && errno != EAGAIN) {
            // Out of descriptors or memory, the connection stays queued and poll would report it
            // again at once: pause instead of spinning, still listening for the stop signal.
            pollfd stop{stopSignal.Get(), POLLIN, 0};
            if (poll(&stop, 1, ACCEPT_RETRY_MS) != 0) return;
        }
    }
}

bool RaiseListener::Read(Peer& peer) {
    char buffer[LONGEST_REQUEST];
    const ssize_t count =
        recv(peer.connection.Get(), buffer, LONGEST_REQUEST - peer.received.size(), MSG_DONTWAIT);
    if (count < 0) return errno == EINTR || errno == EAGAIN;
    if (count > 0) peer.received.append(buffer, static_cast<std::size_t>(count));
    // Done at its end of line, at the most a request can be, or when the peer hangs up: only the
    // exact request, alone on the connection, raises.
    if (count > 0 && peer.received.size() < LONGEST_REQUEST &&
        peer.received.find('\n') == std::string::npos) {
        return true;
    }
    if (peer.received == RAISE_REQUEST && onRaise) onRaise();
    return false;
}

}  // namespace platform
