// The per-user instance claim; see per_user_instance.h.
#include "platform/desktop/per_user_instance.h"

#include <cstdio>
#include <utility>

#include "platform/desktop/raise_client.h"
#include "platform/desktop/runtime_directory.h"

namespace platform {

InstanceClaim PerUserInstance::Claim(std::function<void()> raiseThisInstance) {
    instance =
        SingleInstance::Claim(ChooseRuntimeDirectory(), screen, std::move(raiseThisInstance));
    // Said, since a later start will not find this one and opens a second window.
    if (instance->Role() == InstanceRole::Alone) {
        std::fprintf(stderr, "grelvian: %s, so other starts will not find this one\n",
                     instance->AloneReason().c_str());
    }
    return instance->Role() == InstanceRole::Second ? InstanceClaim::Second : InstanceClaim::Only;
}

bool PerUserInstance::RaiseRunningInstance() {
    return instance && instance->Role() == InstanceRole::Second &&
           SendRaiseRequest(instance->SocketPath()).Ok();
}

}  // namespace platform
