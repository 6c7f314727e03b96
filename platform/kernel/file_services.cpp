// The classic file services: _lopen, _lread, _llseek and _lclose over PosixFile, with the classic
// handle a small id into a table of open files. Read-only: the program writes no files, so an
// open for writing fails. Paths are translated by path_translation.h.
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "classic/kernel.h"
#include "platform/kernel/path_translation.h"
#include "platform/kernel/posix_file.h"
#include "platform/kernel/slot_table.h"

namespace {

// 8 slot bits and 7 generation bits keep every handle positive in a 16-bit HFILE, away from
// HFILE_ERROR.
using FileTable = platform::SlotTable<platform::PosixFile, 8, 7>;

FileTable& OpenFiles() {
    static FileTable table;
    return table;
}

platform::PosixFile* FindFile(HFILE file) {
    if (file <= 0) return nullptr;
    return OpenFiles().Find(static_cast<std::uint16_t>(file));
}

// The access bits of an _lopen mode; the sharing bits above them do not matter to one process.
constexpr int ACCESS_MASK = 0x0003;

}  // namespace

HFILE _lopen(const char* path, int mode) {
    if (path == nullptr || (mode & ACCESS_MASK) != OF_READ) return HFILE_ERROR;
    std::optional<std::string> posixPath = platform::ResolveClassicPath(path);
    if (!posixPath) return HFILE_ERROR;
    std::optional<platform::PosixFile> file = platform::PosixFile::OpenForReading(*posixPath);
    if (!file) return HFILE_ERROR;
    std::optional<std::uint16_t> handle = OpenFiles().Insert(std::move(*file));
    return handle ? static_cast<HFILE>(*handle) : HFILE_ERROR;
}

// A full read of 65535 bytes returns the same value as the failure, as on the classic platform;
// callers that must tell them apart read in smaller pieces.
UINT _lread(HFILE file, void* buffer, UINT count) {
    constexpr UINT FAILURE = static_cast<UINT>(HFILE_ERROR);
    platform::PosixFile* open = FindFile(file);
    if (open == nullptr || (buffer == nullptr && count != 0)) return FAILURE;
    std::optional<std::size_t> got = open->Read(std::span(static_cast<std::byte*>(buffer), count));
    return got ? static_cast<UINT>(*got) : FAILURE;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    platform::PosixFile* open = FindFile(file);
    if (open == nullptr) return -1;
    int whence = 0;
    switch (origin) {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: return -1;
    }
    const std::optional<std::int64_t> before = open->Seek(0, SEEK_CUR);
    const std::optional<std::int64_t> after = open->Seek(offset, whence);
    if (!before || !after) return -1;
    // A position the 32-bit result cannot carry is refused, and the file stays where it was.
    if (*after > std::numeric_limits<LONG>::max()) {
        open->Seek(*before, SEEK_SET);
        return -1;
    }
    return static_cast<LONG>(*after);
}

HFILE _lclose(HFILE file) {
    if (file <= 0) return HFILE_ERROR;
    return OpenFiles().Remove(static_cast<std::uint16_t>(file)) ? 0 : HFILE_ERROR;
}
