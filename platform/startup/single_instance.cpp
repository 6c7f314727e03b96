// Claiming the first place among the user's instances; see single_instance.h.
#include "platform/startup/single_instance.h"

#include <utility>

#include "platform/startup/raise_protocol.h"

namespace platform {

SingleInstance SingleInstance::Claim(const StartupResult<std::string>& directory, std::function<void()> onRaise) {
    SingleInstance instance;
    if (!directory.Ok()) {
        instance.trouble = directory.Reason();
        return instance;
    }
    instance.socketPath = directory.Value() + "/" + SOCKET_FILE_NAME;
    auto attempt = InstanceLock::Try(directory.Value() + "/" + LOCK_FILE_NAME);
    if (!attempt.Ok()) {
        instance.trouble = attempt.Reason();
        return instance;
    }
    if (!attempt.Value()) {
        instance.role = InstanceRole::Second;
        return instance;
    }
    instance.role = InstanceRole::First;
    instance.lock = std::move(attempt.Value());
    auto listener = RaiseListener::Start(instance.socketPath, std::move(onRaise));
    if (listener.Ok()) {
        instance.listener = std::move(listener.Value());
    } else {
        // Still the first: later starts find the lock taken and end, only without raising us.
        instance.trouble = listener.Reason();
    }
    return instance;
}

}  // namespace platform
