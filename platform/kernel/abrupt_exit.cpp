// The abrupt end of the process; see abrupt_exit.h.
#include "platform/kernel/abrupt_exit.h"

#include <errno.h>
#include <unistd.h>

#include <mutex>
#include <vector>

namespace platform {
namespace {

// Never destroyed: ExitAbruptly may run from an exit-time handler, after the statics made since
// that handler's registration are gone.
std::mutex& PathsLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::vector<std::string>& Paths() {
    static auto* paths = new std::vector<std::string>;
    return *paths;
}

}  // namespace

void RemoveOnAbruptExit(const std::string& path) {
    const std::lock_guard<std::mutex> guard(PathsLock());
    Paths().push_back(path);
}

void ForgetOnAbruptExit(const std::string& path) {
    const std::lock_guard<std::mutex> guard(PathsLock());
    std::erase(Paths(), path);
}

void ExitAbruptly(int status, std::string_view reason) {
    {
        const std::lock_guard<std::mutex> guard(PathsLock());
        for (const std::string& path : Paths()) unlink(path.c_str());
    }
    std::string line = std::string(program_invocation_short_name) + ": ";
    line.append(reason);
    line += '\n';
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
    _exit(status);
}

}  // namespace platform
