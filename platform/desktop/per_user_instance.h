// The desktop's instance guard: one instance of the program per user, found through the lock and
// socket in the user's runtime directory. The first start listens for later ones; a later start
// reaches the first through its socket. Without a usable runtime directory every start runs as
// if alone.
#pragma once

#include <functional>
#include <optional>

#include "platform/desktop/single_instance.h"
#include "platform/host/run_winmain.h"

namespace platform {

class PerUserInstance final : public InstanceGuard {
public:
    InstanceClaim Claim(std::function<void()> raiseThisInstance) override;
    bool RaiseRunningInstance() override;

private:
    std::optional<SingleInstance> instance;
};

}  // namespace platform
