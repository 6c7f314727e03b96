// The real clock of the SDL backend: monotonic milliseconds since the system started, as the
// classic tick count counts, so that a seed taken from it soon after start-up is not always
// about 0. Waiting only ever uses differences of it, so its origin does not matter to SDL.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/kernel/clock.h"

namespace platform {

class SdlClock final : public Clock {
public:
    std::uint32_t Now() const override {
        // steady_clock is CLOCK_MONOTONIC, which counts from the system's start. Cut to 32 bits
        // on purpose: the classic tick count wraps after about 49.7 days.
        const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
    }
};

}  // namespace platform
