// The per-user instance claim; see per_user_instance.h.
#include "platform/desktop/per_user_instance.h"

#include <utility>

#include "platform/desktop/raise_client.h"
#include "platform/desktop/runtime_directory.h"

namespace platform {

InstanceClaim PerUserInstance::Claim(std::function<void()> raiseThisInstance) {
    instance =
        SingleInstance::Claim(ChooseRuntimeDirectory(), screen, std::move(raiseThisInstance));
    return instance->Role() == InstanceRole::Second ? InstanceClaim::Second : InstanceClaim::Only;
}

bool PerUserInstance::RaiseRunningInstance() {
    return instance && instance->Role() == InstanceRole::Second &&
           SendRaiseRequest(instance->SocketPath()).Ok();
}

}  // namespace platform
