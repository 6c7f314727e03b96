// The output-file writer of output_file.h.
#include "tools/common/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

namespace tools {

namespace {

constexpr int LONGEST_LINK_CHAIN = 40;
constexpr std::array<int, 3> CLEANED_SIGNALS = {SIGINT, SIGTERM, SIGHUP};

std::string SystemError(int error = errno) { return std::strerror(error); }

std::string WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return SystemError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The name at the end of any chain of symbolic links from path; the file need not exist.
std::optional<std::string> FollowLinks(std::string path, std::string& error) {
    for (int hop = 0; hop <= LONGEST_LINK_CHAIN; ++hop) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) return path;
            error = SystemError();
            return std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) return path;
        std::array<char, PATH_MAX> target{};
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) == target.size()) {
            error = length < 0 ? SystemError() : SystemError(ENAMETOOLONG);
            return std::nullopt;
        }
        std::string next(target.data(), static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : DirectoryOf(path) + "/" + next;
    }
    error = SystemError(ELOOP);
    return std::nullopt;
}

// The temporary file's name while it has one, for the signal handler, which may only make
// async-signal-safe calls: so a fixed buffer and a flag, never a std::string.
char pendingName[PATH_MAX + 1];
volatile sig_atomic_t pendingArmed = 0;

extern "C" void RemovePendingAndDie(int signal) {
    if (pendingArmed) unlink(pendingName);
    // The handler was installed with SA_RESETHAND: raising again ends the process as the signal
    // would have.
    raise(signal);
}

// Catches the cleaned signals for its lifetime (except those the process ignores, which stay
// ignored), and names the temporary file the handler must remove.
class PendingTemporary {
public:
    PendingTemporary() {
        struct sigaction action {};
        action.sa_handler = RemovePendingAndDie;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (std::size_t index = 0; index < CLEANED_SIGNALS.size(); ++index) {
            sigaction(CLEANED_SIGNALS[index], nullptr, &previous[index]);
            if (previous[index].sa_handler != SIG_IGN)
                sigaction(CLEANED_SIGNALS[index], &action, nullptr);
        }
    }
    ~PendingTemporary() {
        Forget();
        for (std::size_t index = 0; index < CLEANED_SIGNALS.size(); ++index)
            sigaction(CLEANED_SIGNALS[index], &previous[index], nullptr);
    }
    PendingTemporary(const PendingTemporary&) = delete;
    PendingTemporary& operator=(const PendingTemporary&) = delete;

    void Name(const std::string& name) {
        pendingArmed = 0;
        std::snprintf(pendingName, sizeof pendingName, "%s", name.c_str());
        pendingArmed = 1;
    }
    void Forget() { pendingArmed = 0; }

private:
    std::array<struct sigaction, CLEANED_SIGNALS.size()> previous{};
};

// Holds the cleaned signals back in this thread while a named temporary is renamed, so that the
// rename and the forgetting of the name happen as one step.
class HeldSignals {
public:
    HeldSignals() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : CLEANED_SIGNALS) sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &previous);
    }
    ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t previous{};
};

// What a replaced file passes to the file that takes its place.
struct Kept {
    mode_t mode;
    uid_t owner;
    gid_t group;
};

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor(descriptor) {}
    ~Descriptor() {
        if (descriptor >= 0) close(descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return descriptor; }
    bool Valid() const { return descriptor >= 0; }
    // Closes now, to hear about a failed write that close reports.
    std::string Close() {
        const int closing = descriptor;
        descriptor = -1;
        return close(closing) == 0 ? std::string() : SystemError();
    }

private:
    int descriptor;
};

// Short whatever the target's name, so that it fits wherever the target's own name does, up to
// the longest name a directory entry may have.
std::string TemporaryName(const std::string& target) {
    static std::mt19937 generator{std::random_device{}()};
    return DirectoryOf(target) + "/.grelvian." + std::to_string(getpid()) + "." +
           std::to_string(generator() % 1000000);
}

// The temporary's contents, owner and mode, then flushed to the disk, so that the rename never
// puts an empty file in the target's place after a crash. A replaced file keeps its owner and
// group where the writer may give them (as root, or a group of the writer's own), else the
// writer's stand; the setuid and setgid bits never pass to new contents, which are not the program
// someone once trusted with them.
std::string FillTemporary(int descriptor, std::string_view bytes, const std::optional<Kept>& kept) {
    std::string error = WriteAll(descriptor, bytes);
    if (error.empty() && kept && fchown(descriptor, kept->owner, kept->group) != 0) {
        [[maybe_unused]] const int groupOnly =
            fchown(descriptor, static_cast<uid_t>(-1), kept->group);
    }
    if (error.empty() && kept && fchmod(descriptor, kept->mode & ~mode_t{S_ISUID | S_ISGID}) != 0)
        error = SystemError();
    if (error.empty() && fsync(descriptor) != 0) error = SystemError();
    return error;
}

// Renames the named temporary over the target, with the handler told to forget it in the same
// held-signals step. Removes the temporary when the rename fails.
std::string RenameOver(PendingTemporary& pending, const std::string& temporary,
                       const std::string& target) {
    const HeldSignals held;
    const bool renamed = rename(temporary.c_str(), target.c_str()) == 0;
    const int renameError = errno;
    if (!renamed) unlink(temporary.c_str());
    pending.Forget();
    return renamed ? std::string() : SystemError(renameError);
}

// Replaces through a nameless O_TMPFILE file, given a name only just before the rename. Empty
// optional when the filesystem cannot make one, so that the caller falls back to a named file.
std::optional<std::string> ReplaceThroughNameless(const std::string& target, std::string_view bytes,
                                                  const std::optional<Kept>& kept,
                                                  const WriteSettings& settings) {
    Descriptor file(open(DirectoryOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!file.Valid()) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return std::nullopt;
        return SystemError();
    }
    if (std::string error = FillTemporary(file.Get(), bytes, kept); !error.empty()) return error;
    PendingTemporary pending;
    if (settings.beforeRename) settings.beforeRename();
    const std::string viaProc = "/proc/self/fd/" + std::to_string(file.Get());
    for (;;) {
        const std::string temporary = TemporaryName(target);
        int linked = -1;
        {
            const HeldSignals held;
            linked =
                linkat(AT_FDCWD, viaProc.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW);
            if (linked == 0) pending.Name(temporary);
        }
        if (linked == 0) return RenameOver(pending, temporary, target);
        // Without /proc (or with another failure) the named way still works.
        if (errno != EEXIST) return std::nullopt;
    }
}

std::string ReplaceThroughNamed(const std::string& target, std::string_view bytes,
                                const std::optional<Kept>& kept, const WriteSettings& settings) {
    PendingTemporary pending;
    for (;;) {
        const std::string temporary = TemporaryName(target);
        int descriptor = -1;
        {
            const HeldSignals held;
            descriptor = open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            if (descriptor >= 0) pending.Name(temporary);
        }
        if (descriptor < 0) {
            if (errno == EEXIST) continue;
            return SystemError();
        }
        Descriptor file(descriptor);
        std::string error = FillTemporary(file.Get(), bytes, kept);
        if (error.empty()) error = file.Close();
        if (!error.empty()) {
            const HeldSignals held;
            unlink(temporary.c_str());
            pending.Forget();
            return error;
        }
        if (settings.beforeRename) settings.beforeRename();
        return RenameOver(pending, temporary, target);
    }
}

std::string WriteStraight(const std::string& path, std::string_view bytes) {
    // Opened without waiting, so that a FIFO nobody reads is an error at once rather than a hang;
    // then writes wait as they would.
    Descriptor file(open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    if (!file.Valid()) return errno == ENXIO ? "no process is reading" : SystemError();
    const int flags = fcntl(file.Get(), F_GETFL);
    if (flags < 0 || fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return SystemError();
    std::string error = WriteAll(file.Get(), bytes);
    if (error.empty()) error = file.Close();
    return error;
}

}  // namespace

std::string WriteOutputFile(const std::string& path, std::string_view bytes,
                            const WriteSettings& settings) {
    if (path == "-") return WriteStandardOutput(bytes);
    std::string error;
    const std::optional<std::string> target = FollowLinks(path, error);
    if (!target) return error;

    std::optional<Kept> kept;
    struct stat status {};
    if (stat(target->c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return "it is a directory";
        if (!S_ISREG(status.st_mode)) return WriteStraight(*target, bytes);
        kept = Kept{status.st_mode & 07777, status.st_uid, status.st_gid};
    } else if (errno != ENOENT) {
        return SystemError();
    }
    if (settings.temporary == TemporaryKind::AUTOMATIC) {
        if (auto done = ReplaceThroughNameless(*target, bytes, kept, settings)) return *done;
    }
    return ReplaceThroughNamed(*target, bytes, kept, settings);
}

std::string WriteStandardOutput(std::string_view bytes) { return WriteAll(STDOUT_FILENO, bytes); }

int FinishStandardOutput(std::string_view toolName, std::string_view text) {
    const std::string error = WriteStandardOutput(text);
    if (error.empty()) return 0;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", std::string(toolName).c_str(),
                 error.c_str());
    return 1;
}

}  // namespace tools
