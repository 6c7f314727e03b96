// The instance lock; see instance_lock.h.
#include "platform/desktop/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>

namespace platform {

Result<std::optional<InstanceLock>> InstanceLock::Try(const std::string& path) {
    using Result = Result<std::optional<InstanceLock>>;
    FileDescriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.IsOpen()) return Result::Failure(path + " cannot be opened: " + std::strerror(errno));
    // flock, not fcntl locks: an flock belongs to the open file, so a second open in the same
    // process is refused too, and tests can play both instances in one process.
    int locked;
    do {
        locked = flock(file.Get(), LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        if (errno == EWOULDBLOCK) return Result::Success(std::nullopt);
        return Result::Failure(path + " cannot be locked: " + std::strerror(errno));
    }
    return Result::Success(InstanceLock(std::move(file)));
}

}  // namespace platform
