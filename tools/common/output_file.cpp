// The output-file writer of output_file.h.
#include "tools/common/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <thread>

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

// The names of the temporary files that exist, for the signal handler, which may only make
// async-signal-safe calls: so fixed buffers and lock-free flags, never a std::string. A slot is
// armed with a name before a file of that name is made and disarmed once it is renamed away, so
// that no signal between the two steps leaves a file behind; the handler may then unlink a name
// that is no longer there, or was never made, which does no harm. One slot per file being
// written at once.
constexpr std::size_t PENDING_SLOTS = 16;
struct PendingSlot {
    char name[PATH_MAX + 1];
    std::atomic<bool> armed;
};
PendingSlot pendingSlots[PENDING_SLOTS];
static_assert(std::atomic<bool>::is_always_lock_free, "read from a signal handler");

extern "C" void RemovePendingAndDie(int signal) {
    for (PendingSlot& slot : pendingSlots)
        if (slot.armed.load(std::memory_order_acquire)) unlink(slot.name);
    // The handler was installed with SA_RESETHAND: raising again ends the process as the signal
    // would have.
    raise(signal);
}

// Which slots writers hold, and how many writers want the handler: only ever touched by writers,
// under the lock, never by the handler.
std::mutex pendingLock;
std::condition_variable slotFreed;
bool slotTaken[PENDING_SLOTS];
int handlerUsers = 0;
std::array<struct sigaction, CLEANED_SIGNALS.size()> previousHandlers{};

// Catches the cleaned signals while any writer holds one (except those the process ignores, which
// stay ignored), and puts back what was there when the last one lets go.
class CleanupHandler {
public:
    CleanupHandler() {
        const std::lock_guard lock(pendingLock);
        if (handlerUsers++ > 0) return;
        struct sigaction action {};
        action.sa_handler = RemovePendingAndDie;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (std::size_t index = 0; index < CLEANED_SIGNALS.size(); ++index) {
            sigaction(CLEANED_SIGNALS[index], nullptr, &previousHandlers[index]);
            if (previousHandlers[index].sa_handler != SIG_IGN)
                sigaction(CLEANED_SIGNALS[index], &action, nullptr);
        }
    }
    ~CleanupHandler() {
        const std::lock_guard lock(pendingLock);
        if (--handlerUsers > 0) return;
        for (std::size_t index = 0; index < CLEANED_SIGNALS.size(); ++index)
            sigaction(CLEANED_SIGNALS[index], &previousHandlers[index], nullptr);
    }
    CleanupHandler(const CleanupHandler&) = delete;
    CleanupHandler& operator=(const CleanupHandler&) = delete;
};

// A slot of its own for one temporary file, with the handler installed, for its lifetime; waits
// for a slot when every one is held.
class PendingTemporary {
public:
    PendingTemporary() {
        std::unique_lock lock(pendingLock);
        for (;;) {
            const auto free = std::find(std::begin(slotTaken), std::end(slotTaken), false);
            if (free != std::end(slotTaken)) {
                *free = true;
                slot = &pendingSlots[free - std::begin(slotTaken)];
                return;
            }
            slotFreed.wait(lock);
        }
    }
    ~PendingTemporary() {
        Forget();
        const std::lock_guard lock(pendingLock);
        slotTaken[slot - pendingSlots] = false;
        slotFreed.notify_one();
    }
    PendingTemporary(const PendingTemporary&) = delete;
    PendingTemporary& operator=(const PendingTemporary&) = delete;

    // Before a file of the name is made.
    void Name(const std::string& name) {
        slot->armed.store(false, std::memory_order_release);
        std::snprintf(slot->name, sizeof slot->name, "%s", name.c_str());
        slot->armed.store(true, std::memory_order_release);
    }
    // Once no file of the name is left.
    void Forget() { slot->armed.store(false, std::memory_order_release); }

private:
    CleanupHandler handler;
    PendingSlot* slot = nullptr;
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
    thread_local std::mt19937 generator{std::random_device{}()};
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

// Renames the named temporary over the target, then tells the handler to forget it (a signal in
// between has it unlink a name that is gone). Removes the temporary when the rename fails.
std::string RenameOver(PendingTemporary& pending, const std::string& temporary,
                       const std::string& target) {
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
        pending.Name(temporary);
        if (linkat(AT_FDCWD, viaProc.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return RenameOver(pending, temporary, target);
        pending.Forget();
        // Without /proc (or with another failure) the named way still works.
        if (errno != EEXIST) return std::nullopt;
    }
}

std::string ReplaceThroughNamed(const std::string& target, std::string_view bytes,
                                const std::optional<Kept>& kept, const WriteSettings& settings) {
    PendingTemporary pending;
    for (;;) {
        const std::string temporary = TemporaryName(target);
        pending.Name(temporary);
        const int descriptor =
            open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            const int error = errno;
            pending.Forget();
            if (error == EEXIST) continue;
            return SystemError(error);
        }
        Descriptor file(descriptor);
        std::string error = FillTemporary(file.Get(), bytes, kept);
        if (error.empty()) error = file.Close();
        if (!error.empty()) {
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

// How one path is written: where it leads and what is there.
struct Plan {
    enum class Way { REFUSED, STANDARD_OUTPUT, STRAIGHT, REPLACED };
    Way way = Way::REFUSED;
    std::string target;
    std::optional<Kept> kept;
    std::string error;
};

Plan PlanFor(const std::string& path) {
    Plan plan;
    if (path == "-") {
        plan.way = Plan::Way::STANDARD_OUTPUT;
        return plan;
    }
    const std::optional<std::string> target = FollowLinks(path, plan.error);
    if (!target) return plan;
    plan.target = *target;
    struct stat status {};
    if (stat(target->c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            plan.error = "it is a directory";
            return plan;
        }
        if (!S_ISREG(status.st_mode)) {
            plan.way = Plan::Way::STRAIGHT;
            return plan;
        }
        plan.kept = Kept{status.st_mode & 07777, status.st_uid, status.st_gid};
    } else if (errno != ENOENT) {
        plan.error = SystemError();
        return plan;
    }
    plan.way = Plan::Way::REPLACED;
    return plan;
}

std::string Replace(const Plan& plan, std::string_view bytes, const WriteSettings& settings) {
    if (settings.temporary == TemporaryKind::AUTOMATIC) {
        if (auto done = ReplaceThroughNameless(plan.target, bytes, plan.kept, settings))
            return *done;
    }
    return ReplaceThroughNamed(plan.target, bytes, plan.kept, settings);
}

}  // namespace

std::string WriteOutputFile(const std::string& path, std::string_view bytes,
                            const WriteSettings& settings) {
    const FileToWrite file{path, bytes};
    return WriteOutputFiles({&file, 1}, settings).front();
}

std::vector<std::string> WriteOutputFiles(std::span<const FileToWrite> files,
                                          const WriteSettings& settings) {
    std::vector<Plan> plans;
    std::vector<std::string> errors(files.size());
    std::vector<std::size_t> replaced;
    for (std::size_t index = 0; index < files.size(); ++index) {
        plans.push_back(PlanFor(files[index].path));
        if (plans.back().way == Plan::Way::REPLACED) replaced.push_back(index);
        if (plans.back().way == Plan::Way::REFUSED) errors[index] = plans.back().error;
    }
    {
        const auto replace = [&](std::size_t index) {
            errors[index] = Replace(plans[index], files[index].bytes, settings);
        };
        std::vector<std::thread> writers;
        for (std::size_t next = 1; next < replaced.size(); ++next) {
            try {
                writers.emplace_back(replace, replaced[next]);
            } catch (const std::system_error&) {
                replace(replaced[next]);  // no thread to be had: this one meanwhile
            }
        }
        if (!replaced.empty()) replace(replaced.front());
        for (std::thread& writer : writers) writer.join();
    }
    for (std::size_t index = 0; index < files.size(); ++index) {
        if (plans[index].way == Plan::Way::STANDARD_OUTPUT)
            errors[index] = WriteStandardOutput(files[index].bytes);
        if (plans[index].way == Plan::Way::STRAIGHT)
            errors[index] = WriteStraight(plans[index].target, files[index].bytes);
    }
    return errors;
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
