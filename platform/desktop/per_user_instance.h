// The desktop's instance guard: one instance of the program per user and screen, found through
// the lock and socket in the user's runtime directory. The first start listens for later ones; a
// later start reaches the first through its socket. Without a usable runtime directory every start
// runs as if alone.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/desktop/single_instance.h"
#include "platform/host/run_winmain.h"

namespace platform {

class PerUserInstance final : public InstanceGuard {
public:
    // screen: the name of the screen this instance shows on; instances on other screens do not
    // meet it. Empty for a display that is no screen.
    explicit PerUserInstance(std::string screen = {}) : screen(std::move(screen)) {}
    InstanceClaim Claim(std::function<void()> raiseThisInstance) override;
    bool RaiseRunningInstance() override;

private:
    std::string screen;
    std::optional<SingleInstance> instance;
};

}  // namespace platform
