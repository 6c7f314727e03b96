// Who is at the other end of a Unix socket, as the kernel tells it (SO_PEERCRED), and whom the
// running instance serves: only the user it runs as.
#pragma once

#include <sys/types.h>

#include <optional>

namespace platform {

struct PeerCredentials {
    pid_t process = 0;
    uid_t user = 0;
    gid_t group = 0;
};

// Nothing when the kernel cannot tell (not a Unix socket).
std::optional<PeerCredentials> ReadPeerCredentials(int socket);

// The same user only: not even root, whose requests have no business with a user's desktop.
bool IsTrustedPeer(const PeerCredentials& peer, uid_t self);

}  // namespace platform
