// PosixFile: open(2), read(2) and lseek(2) behind an owning object.
#include "platform/kernel/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

std::optional<PosixFile> PosixFile::OpenForReading(const std::string& posixPath) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer and a device may wait for its
    // hardware: a program reading its own files must never stall there.
    const int descriptor = ::open(posixPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) return std::nullopt;
    PosixFile file(descriptor);
    struct stat status {};
    // Only a regular file holds what the program asks for: a directory, FIFO, socket or device
    // is no file to it.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) return std::nullopt;
    return file;
}

PosixFile::PosixFile(PosixFile&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)) {}

PosixFile& PosixFile::operator=(PosixFile&& other) noexcept {
    if (this != &other) {
        if (descriptor >= 0) ::close(descriptor);
        descriptor = std::exchange(other.descriptor, -1);
    }
    return *this;
}

PosixFile::~PosixFile() {
    if (descriptor >= 0) ::close(descriptor);
}

std::optional<std::size_t> PosixFile::Read(std::span<std::byte> destination) {
    std::size_t total = 0;
    while (total < destination.size()) {
        const ssize_t got =
            ::read(descriptor, destination.data() + total, destination.size() - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    return total;
}

std::optional<std::int64_t> PosixFile::Seek(std::int64_t offset, int whence) {
    const off_t position = ::lseek(descriptor, static_cast<off_t>(offset), whence);
    if (position < 0) return std::nullopt;
    return static_cast<std::int64_t>(position);
}

}  // namespace platform
