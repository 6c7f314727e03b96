// Choosing and checking the per-user runtime directory; see runtime_directory.h.
#include "platform/desktop/runtime_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/desktop/file_descriptor.h"
#include "platform/desktop/run_program.h"

namespace platform {
namespace {

// Picks the directory through which a user's starts find each other, and puts every candidate
// through one check. A directory set for testing comes first and ends the choice, then the
// environment's, then the fallback under this base. The fallback prefers its usual name; only when
// that fails the check does it scan for a sibling with a random suffix, or make one.
constexpr const char* FALLBACK_BASE = "/tmp";

std::string testingDirectory;

// The mask drops the file type bits: a directory's 040750 becomes "0750", at most four digits,
// which fit the buffer with the terminator.
std::string ModeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Of base's entries whose names start with prefix, the first by name that passes the check.
std::optional<std::string> FirstPrivateDirectory(const std::string& base, const std::string& prefix,
                                                 uid_t owner) {
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(base.c_str()), closedir);
    if (!entries) return std::nullopt;
    std::optional<std::string> first;
    while (const dirent* entry = readdir(entries.get())) {
        const std::string name = entry->d_name;
        // readdir promises no order, so keeping the smallest name lets separate starts that scan
        // the same entries agree. A name that cannot beat the current first is skipped before the
        // costlier check.
        if (!name.starts_with(prefix) || (first && name >= *first)) continue;
        if (CheckPrivateDirectory(base + "/" + name, owner).Ok()) first = name;
    }
    return first;
}

}  // namespace

Status CheckPrivateDirectory(const std::string& path, uid_t owner) {
    // Opened first and examined through the descriptor, so that what is checked is what was
    // opened; O_NOFOLLOW refuses a symbolic link in the last place.
    const FileDescriptor directory(
        open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!directory.IsOpen()) {
        if (errno == ELOOP) return Status::Failure(path + " is a symbolic link");
        // With O_DIRECTORY given too, a link can be reported as ENOTDIR rather than ELOOP. lstat
        // does not follow the link, so it tells the cases apart; only the wording changes, the
        // path is refused either way.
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
    // One group or other bit is enough to refuse: 0750 & 077 leaves 050, while 0700 leaves
    // nothing.
    if ((status.st_mode & 077) != 0) {
        return Status::Failure(path + " is open to other users (mode " + ModeText(status.st_mode) +
                               ")");
    }
    return Status::Success();
}

Result<FallbackDirectory> PrepareFallbackDirectory(const std::string& base, uid_t owner) {
    using Result = Result<FallbackDirectory>;
    const std::string usual = "grelvian-" + std::to_string(owner);
    const std::string path = base + "/" + usual;
    // EEXIST is no failure here, since an earlier start may have made it; the check below decides
    // whether it can be used.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return Result::Failure(path + " cannot be made: " + std::strerror(errno));
    }
    // Also when we just made it: someone may have put something else there first.
    const auto checked = CheckPrivateDirectory(path, owner);
    if (checked.Ok()) return Result::Success({path, {}});
    // The closing hyphen keeps other users' names out: for owner 100 the prefix is grelvian-100-,
    // which grelvian-1000 does not start with.
    const std::string prefix = usual + "-";
    if (auto found = FirstPrivateDirectory(base, prefix, owner)) {
        return Result::Success({base + "/" + *found, checked.Reason()});
    }
    std::string made = base + "/" + prefix + "XXXXXX";
    // mkdtemp writes the chosen suffix over the Xs in place, so made holds the real name
    // afterwards; the directory gets mode 0700.
    if (!mkdtemp(made.data())) {
        return Result::Failure(checked.Reason() + ", and " + made +
                               " cannot be made: " + std::strerror(errno));
    }
    // Another start may have made one at the same moment: both take the first, and the other
    // goes, so that they meet.
    const auto first = FirstPrivateDirectory(base, prefix, owner);
    if (!first) return Result::Failure(checked.Reason() + ", and " + made + " went at once");
    if (base + "/" + *first != made) rmdir(made.c_str());
    return Result::Success({base + "/" + *first, checked.Reason()});
}

Result<std::string> ChooseRuntimeDirectory() {
    const uid_t user = getuid();
    if (!testingDirectory.empty()) {
        if (auto checked = CheckPrivateDirectory(testingDirectory, user); !checked.Ok()) {
            return Result<std::string>::Failure(checked.Reason());
        }
        return Result<std::string>::Success(testingDirectory);
    }
    // An unset, empty or relative value, or a directory that fails the check, is passed over
    // without a message.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        if (CheckPrivateDirectory(runtime, user).Ok()) return Result<std::string>::Success(runtime);
    }
    auto fallback = PrepareFallbackDirectory(FALLBACK_BASE, user);
    if (!fallback.Ok()) return Result<std::string>::Failure(fallback.Reason());
    if (!fallback.Value().passedOver.empty()) {
        std::fprintf(stderr, "grelvian: %s; using %s instead\n",
                     fallback.Value().passedOver.c_str(), fallback.Value().path.c_str());
    }
    return Result<std::string>::Success(fallback.Value().path);
}

void SetRuntimeDirectoryForTesting(std::string path) { testingDirectory = std::move(path); }

}  // namespace platform
