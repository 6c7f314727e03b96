// A file opened for reading on a real POSIX descriptor, closed when the object goes. It is what a
// classic file handle stands for. Reads are whole (retrying short reads and interruptions) so a
// read falls short only at the end of the file. Opens regular files only, never waiting to open
// one, and writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

class PosixFile {
public:
    // Nullopt when the path cannot be opened or names anything but a regular file (a directory,
    // FIFO, socket or device).
    static std::optional<PosixFile> OpenForReading(const std::string& posixPath);

    PosixFile(PosixFile&& other) noexcept;
    PosixFile& operator=(PosixFile&& other) noexcept;
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;
    ~PosixFile();

    // The count read, less than asked only at the end of the file; nullopt on a read error.
    std::optional<std::size_t> Read(std::span<std::byte> destination);
    // whence is SEEK_SET, SEEK_CUR or SEEK_END; the new position, nullopt when refused.
    std::optional<std::int64_t> Seek(std::int64_t offset, int whence);

private:
    explicit PosixFile(int descriptor) : descriptor(descriptor) {}

    int descriptor = -1;
};

}  // namespace platform
