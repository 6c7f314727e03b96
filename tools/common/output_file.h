// Writing a tool's output whole or not at all. A new name or a regular file is replaced in one
// step (a temporary file of a short name in the same directory, then a rename), keeping an
// existing file's mode but for setuid and setgid, and its owner and group where the writer may;
// a new file gets 0666 less the umask. A symbolic link is followed and its target replaced that
// way. A path that names a device or a FIFO is written straight, never replaced (a FIFO that no
// process reads is refused at once); a directory is refused. "-" is standard output. No temporary
// file survives SIGINT, SIGTERM or SIGHUP: it is made with O_TMPFILE, nameless until the rename,
// where the filesystem has it; otherwise a signal handler removes it before the signal takes its
// usual course. Several files may be written at once, side by side, so that their flushes to the
// disk overlap. Leans on POSIX and Linux file calls. Knows nothing of what the bytes are.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// For tests: how the temporary file is made, and a call just before it takes the target's place
// (a named temporary exists then unless O_TMPFILE made it).
enum class TemporaryKind { AUTOMATIC, NAMED };
struct WriteSettings {
    TemporaryKind temporary = TemporaryKind::AUTOMATIC;
    std::function<void()> beforeRename;
};

// Empty when the bytes went through; otherwise the reason, without the path ("it is a directory",
// "No space left on device").
std::string WriteOutputFile(const std::string& path, std::string_view bytes,
                            const WriteSettings& settings = {});

struct FileToWrite {
    std::string path;
    std::string_view bytes;
};

// Writes each file as WriteOutputFile does: the files replaced through temporaries side by side,
// each on a thread of its own but the first, then standard output, devices and FIFOs one after
// another in the order given. One failing leaves the others to be written. The reason for each,
// in the order given, empty for each file written.
std::vector<std::string> WriteOutputFiles(std::span<const FileToWrite> files,
                                          const WriteSettings& settings = {});

// Writes the bytes to standard output; empty or the reason.
std::string WriteStandardOutput(std::string_view bytes);

// Writes text to standard output; on failure says so in one line on standard error after the
// tool's name. Returns the exit status: 0, or 1 on failure.
int FinishStandardOutput(std::string_view toolName, std::string_view text);

}  // namespace tools
