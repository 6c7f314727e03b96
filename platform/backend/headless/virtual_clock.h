// A clock that moves only when told to: the headless driver's time, so that tests never wait.
#pragma once

#include <cstdint>

#include "platform/kernel/clock.h"

namespace platform::headless {

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::uint32_t start) : now(start) {}
    std::uint32_t Now() const override { return now; }
    void Set(std::uint32_t milliseconds) { now = milliseconds; }

private:
    std::uint32_t now;
};

}  // namespace platform::headless
