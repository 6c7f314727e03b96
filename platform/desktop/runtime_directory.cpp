// Choosing and checking the per-user runtime directory; see runtime_directory.h.
#include "platform/desktop/runtime_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/file_descriptor.h"
#include "platform/desktop/run_program.h"

namespace platform {
namespace {

constexpr const char* FALLBACK_BASE = "/tmp";

std::string testingDirectory;

std::string ModeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

}  // namespace

Status CheckPrivateDirectory(const std::string& path, uid_t owner) {
    // Opened first and examined through the descriptor, so that what is checked is what was
    // opened; O_NOFOLLOW refuses a symbolic link in the last place.
    const FileDescriptor directory(
        open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!directory.IsOpen()) {
        if (errno == ELOOP) return Status::Failure(path + " is a symbolic link");
        if (errno == ENOTDIR) {
            struct stat link;
            if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
                return Status::Failure(path + " is a symbolic link");
            }
            return Status::Failure(path + " is not a directory");
        }
        return Status::Failure(path + " cannot be opened: " + std::strerror(errno));
    }
    struct stat status;
    if (fstat(directory.Get(), &status) != 0) {
        return Status::Failure(path + " cannot be examined: " + std::strerror(errno));
    }
    if (status.st_uid != owner) {
        return Status::Failure(path + " belongs to user " + std::to_string(status.st_uid));
    }
    if ((status.st_mode & 077) != 0) {
        return Status::Failure(path + " is open to other users (mode " + ModeText(status.st_mode) +
                               ")");
    }
    return Status::Success();
}

Result<std::string> PrepareFallbackDirectory(const std::string& base, uid_t owner) {
    const std::string path = base + "/grelvian-" + std::to_string(owner);
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return Result<std::string>::Failure(path + " cannot be made: " + std::strerror(errno));
    }
    // Also when we just made it: someone may have put something else there first.
    if (auto checked = CheckPrivateDirectory(path, owner); !checked.Ok()) {
        return Result<std::string>::Failure(checked.Reason());
    }
    return Result<std::string>::Success(path);
}

Result<std::string> ChooseRuntimeDirectory() {
    const uid_t user = getuid();
    if (!testingDirectory.empty()) {
        if (auto checked = CheckPrivateDirectory(testingDirectory, user); !checked.Ok()) {
            return Result<std::string>::Failure(checked.Reason());
        }
        return Result<std::string>::Success(testingDirectory);
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        if (CheckPrivateDirectory(runtime, user).Ok()) return Result<std::string>::Success(runtime);
    }
    return PrepareFallbackDirectory(FALLBACK_BASE, user);
}

void SetRuntimeDirectoryForTesting(std::string path) { testingDirectory = std::move(path); }

}  // namespace platform
