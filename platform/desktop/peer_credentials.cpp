// Peer credentials of a Unix socket; see peer_credentials.h.
#include "platform/desktop/peer_credentials.h"

#include <sys/socket.h>

namespace platform {

std::optional<PeerCredentials> ReadPeerCredentials(int socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // A length other than a whole ucred counts as failure too, so partly filled credentials never
    // reach the peer check.
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials) {
        return std::nullopt;
    }
    return PeerCredentials{credentials.pid, credentials.uid, credentials.gid};
}

// Only the user id decides; process and group are not compared.
bool IsTrustedPeer(const PeerCredentials& peer, uid_t self) { return peer.user == self; }

}  // namespace platform
