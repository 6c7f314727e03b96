// The real clock of the SDL backend: monotonic milliseconds since the backend started, read from
// SDL's own tick counter so that it agrees with the timeouts SDL waits for.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/kernel/clock.h"

namespace platform {

class SdlClock final : public Clock {
public:
    std::uint32_t Now() const override {
        // Cut to 32 bits on purpose: the classic tick count wraps after about 49.7 days.
        return static_cast<std::uint32_t>(SDL_GetTicks64() - start);
    }

private:
    Uint64 start = SDL_GetTicks64();
};

}  // namespace platform
