// GetTickCount reads whichever clock is installed, and falls back to the real one.
#include <gtest/gtest.h>

#include "classic/kernel.h"
#include "platform/kernel/clock.h"

namespace {

// A clock whose reading changes when the test assigns `time`, so tick values can be compared
// exactly.
class FixedClock final : public platform::Clock {
public:
    std::uint32_t Now() const override { return time; }
    std::uint32_t time = 0;
};

TEST(Clock, TickCountFollowsTheInstalledClockUntilItIsRemoved) {
    FixedClock fixed;
    platform::InstallClock(&fixed);
    EXPECT_EQ(&platform::CurrentClock(), &fixed);
    fixed.time = 600;
    EXPECT_EQ(GetTickCount(), 600u);
    // The top of the 32-bit range passes through unchanged.
    fixed.time = 0xFFFFFFFFu;
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFFu);

    // CurrentClock returns the installed object itself, so the clock is removed before `fixed`
    // goes out of scope.
    platform::InstallClock(nullptr);
    EXPECT_NE(&platform::CurrentClock(), &fixed);
    const DWORD first = GetTickCount();
    const DWORD second = GetTickCount();
    // Two calls may fall within one millisecond, so equal ticks pass.
    EXPECT_LE(first, second);
}

}  // namespace
