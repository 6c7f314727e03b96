// Claiming the first place among the user's instances; see single_instance.h.
#include "platform/desktop/single_instance.h"

#include <utility>

#include "platform/desktop/instance_names.h"

namespace platform {

SingleInstance SingleInstance::Claim(const Result<std::string>& directory, std::string_view screen,
                                     std::function<void()> onRaise) {
    SingleInstance instance;
    if (!directory.Ok()) {
        instance.aloneReason = directory.Reason();
        return instance;
    }
    instance.socketPath = directory.Value() + "/" + SocketFileName(screen);
    auto attempt = InstanceLock::Try(directory.Value() + "/" + LockFileName(screen));
    if (!attempt.Ok()) {
        instance.aloneReason = attempt.Reason();
        return instance;
    }
    if (!attempt.Value()) {
        instance.role = InstanceRole::Second;
        return instance;
    }
    instance.role = InstanceRole::First;
    instance.lock = std::move(attempt.Value());
    // Without a listener still the first: later starts find the lock taken and end, only
    // without raising us.
    auto listener = RaiseListener::Start(instance.socketPath, std::move(onRaise));
    if (listener.Ok()) instance.listener = std::move(listener.Value());
    return instance;
}

}  // namespace platform
