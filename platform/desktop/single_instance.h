// This program's place among the user's running instances: the first (it holds the lock and
// listens for later starts), a second one (another holds the lock; it knows where to reach it),
// or alone (no usable runtime directory: it runs without either, rather than refuse to start).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/instance_lock.h"
#include "platform/desktop/raise_listener.h"
#include "platform/kernel/result.h"

namespace platform {

enum class InstanceRole { First, Second, Alone };

class SingleInstance {
public:
    // directory: the runtime directory as chosen, or why there is none; screen: the name of the
    // screen the instance shows on (see instance_names.h). onRaise runs on the listener's thread
    // when a second start asks the first to come to the top.
    static SingleInstance Claim(const Result<std::string>& directory, std::string_view screen,
                                std::function<void()> onRaise);

    InstanceRole Role() const { return role; }
    // Where the first instance listens; for a second instance.
    const std::string& SocketPath() const { return socketPath; }
    // Why the instance is alone; empty otherwise.
    const std::string& AloneReason() const { return aloneReason; }

private:
    InstanceRole role = InstanceRole::Alone;
    std::string socketPath;
    std::string aloneReason;
    std::optional<InstanceLock> lock;         // before the listener: released after it is gone
    std::unique_ptr<RaiseListener> listener;  // removes the socket while the lock is still held
};

}  // namespace platform
