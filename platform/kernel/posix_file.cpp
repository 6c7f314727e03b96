// PosixFile: open(2), read(2) and lseek(2) behind an owning object.
#include "platform/kernel/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

std::optional<PosixFile> PosixFile::OpenForReading(const std::string& posixPath) {
    const int descriptor = ::open(posixPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    PosixFile file(descriptor);
    struct stat status {};
    // A directory opens read-only on POSIX but is no file to the program.
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) return std::nullopt;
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
