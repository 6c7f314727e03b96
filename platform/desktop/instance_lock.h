// The lock that makes one running instance the first: an flock on a file in the runtime
// directory, held for as long as the object lives. The kernel drops it when the process ends
// however it ends, so a crashed instance never blocks the next start.
#pragma once

#include <optional>
#include <string>

#include "platform/desktop/file_descriptor.h"
#include "platform/kernel/result.h"

namespace platform {

class InstanceLock {
public:
    // Takes the lock without waiting. An empty value: another instance holds it. A failure:
    // the lock file cannot be used at all.
    static Result<std::optional<InstanceLock>> Try(const std::string& path);

private:
    explicit InstanceLock(FileDescriptor file) : file(std::move(file)) {}
    FileDescriptor file;
};

}  // namespace platform
