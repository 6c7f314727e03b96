// The platform's millisecond clock. The display backend owns it: real time under a display, a
// virtual clock in the headless driver, so that tests never wait for time to pass.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started; wraps at 2^32 like the classic tick count.
    virtual std::uint32_t Now() const = 0;
};

// The clock GetTickCount and the timers read. Until a backend installs one, a real monotonic clock.
Clock& CurrentClock();
// Installs a clock (not owned); null restores the real one.
void InstallClock(Clock* clock);

// Called with each tick count GetTickCount hands the program, and with none of the platform's own
// readings of the clock (timers, message times, waits): a host may show what the program saw
// without changing what it sees. Null stops the calls.
using TickCountWatcher = void (*)(std::uint32_t ticks);
void WatchTickCountReads(TickCountWatcher watcher);

}  // namespace platform
