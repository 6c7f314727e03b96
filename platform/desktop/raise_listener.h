// The running instance's ear for a second start: a Unix stream socket in the runtime directory,
// served by a thread of its own so that the program's single thread is never held up by it.
// Each connection is checked (same user only, by the kernel's peer credentials), read as its
// bytes come, beside any others, up to a small limit and a short deadline of its own, and
// closed; only the exact raise request calls onRaise, on the listener's thread. It does not touch
// windows: onRaise hands the work to the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/desktop/file_descriptor.h"
#include "platform/desktop/peer_credentials.h"
#include "platform/kernel/result.h"

namespace platform {

class RaiseListener {
    struct ConstructionKey {};

public:
    using PeerCheck = std::function<bool(const PeerCredentials&)>;

    // Replaces a socket left at socketPath by an instance that ended without removing it: call
    // only while holding the instance lock. acceptPeer decides who is served; by default the
    // user the program runs as.
    static Result<std::unique_ptr<RaiseListener>> Start(std::string socketPath,
                                                        std::function<void()> onRaise,
                                                        PeerCheck acceptPeer = {});

    RaiseListener(ConstructionKey, std::string socketPath, FileDescriptor listening,
                  FileDescriptor stopSignal, std::function<void()> onRaise, PeerCheck acceptPeer);
    // Stops the thread and removes the socket.
    ~RaiseListener();
    RaiseListener(const RaiseListener&) = delete;
    RaiseListener& operator=(const RaiseListener&) = delete;

private:
    struct Peer;
    void Serve();
    // Takes what the peer sent; false once it is done with (raised or refused).
    bool Read(Peer& peer);

    std::string socketPath;
    FileDescriptor listening;
    FileDescriptor stopSignal;  // an eventfd; written once to end Serve()
    std::function<void()> onRaise;
    PeerCheck acceptPeer;
    std::thread thread;  // last: it starts once everything it reads is in place
};

}  // namespace platform
