// The platform's millisecond clock and GetTickCount on top of it. Until a display backend installs
// its own clock, a real monotonic one (steady_clock) stands in. Like the classic tick count it
// counts from the system's start, not from the program's: a tool that seeds from its low 16 bits
// right at start-up would otherwise always get about 0.
#include "platform/kernel/clock.h"

#include <chrono>

#include "classic/kernel.h"

namespace platform {
namespace {

class SteadyClock final : public Clock {
public:
    std::uint32_t Now() const override {
        const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
        // Cut to 32 bits on purpose: the classic tick count wraps after about 49.7 days.
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
};

Clock* installedClock = nullptr;
TickCountWatcher tickCountWatcher = nullptr;

}  // namespace

Clock& CurrentClock() {
    static SteadyClock realClock;
    return installedClock ? *installedClock : realClock;
}

void InstallClock(Clock* clock) { installedClock = clock; }

void WatchTickCountReads(TickCountWatcher watcher) { tickCountWatcher = watcher; }

}  // namespace platform

DWORD GetTickCount() {
    const DWORD ticks = platform::CurrentClock().Now();
    if (platform::tickCountWatcher) platform::tickCountWatcher(ticks);
    return ticks;
}
