// The global heap: allocation limits, lock counts, stale handles, and the checking mode in which
// unlocked movable blocks move at their next lock (the test main turns it on).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "classic/kernel.h"
#include "platform/kernel/memory_checks.h"

namespace {

constexpr DWORD MIB = 1024 * 1024;

// Looks at the block as raw bytes, so a single nonzero byte anywhere in the given size makes it
// false.
bool AllZero(const void* address, DWORD size) {
    const auto* bytes = static_cast<const unsigned char*>(address);
    return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

TEST(GlobalMemory, ZeroInitialisedMovableBlockThroughItsLife) {
    // The count covers the whole process, so the test compares against its value at the start
    // instead of expecting absolute numbers.
    const int liveBefore = platform::LiveGlobalBlockCount();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 100000);
    ASSERT_TRUE(block);
    EXPECT_EQ(platform::LiveGlobalBlockCount(), liveBefore + 1);
    EXPECT_EQ(GlobalSize(block), 100000u);

    void* address = GlobalLock(block);
    ASSERT_NE(address, nullptr);
    EXPECT_TRUE(AllZero(address, 100000));
    // The second lock raises the lock count to 2. The address stays the same although moving is
    // switched on, because the block is locked already.
    EXPECT_EQ(GlobalLock(block), address) << "a locked block stays put";
    // GlobalUnlock returns the locks that remain: 2 becomes 1, then 0. One unlock too many also
    // returns 0 and does not take the count below it.
    EXPECT_EQ(GlobalUnlock(block), 1);
    EXPECT_EQ(GlobalUnlock(block), 0);
    EXPECT_EQ(GlobalUnlock(block), 0) << "not locked";

    // GlobalFree returns a null handle on success and the handle it was given on failure.
    EXPECT_FALSE(GlobalFree(block));
    EXPECT_EQ(platform::LiveGlobalBlockCount(), liveBefore);
}

TEST(GlobalMemory, SizesOutsideTheLimitsAreRefused) {
    const int liveBefore = platform::LiveGlobalBlockCount();
    // An empty block, the largest DWORD and one byte more than 256 MiB are refused with a null
    // handle. The live count afterwards shows that no refused request left an entry behind.
    EXPECT_FALSE(GlobalAlloc(GMEM_MOVEABLE, 0));
    EXPECT_FALSE(GlobalAlloc(GMEM_MOVEABLE, 0xFFFFFFFFu));
    EXPECT_FALSE(GlobalAlloc(GMEM_MOVEABLE, 256 * MIB + 1));
    EXPECT_EQ(platform::LiveGlobalBlockCount(), liveBefore);

    HGLOBAL large = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64 * MIB);
    ASSERT_TRUE(large);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(large));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], 0);
    // The last byte of the 64 MiB is read as well as the first, so the storage must be there and
    // zeroed up to its end.
    EXPECT_EQ(bytes[64 * MIB - 1], 0);
    GlobalUnlock(large);
    EXPECT_FALSE(GlobalFree(large));
}

TEST(GlobalMemory, FreedAndMadeUpHandlesFailCleanly) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_TRUE(block);
    ASSERT_FALSE(GlobalFree(block));
    // Allocations that may reuse the slot must not revive the old handle.
    HGLOBAL others[8];
    for (HGLOBAL& other : others) other = GlobalAlloc(GMEM_MOVEABLE, 16);
    for (HGLOBAL bad : {block, HGLOBAL(), HGLOBAL(0xFFFF)}) {
        if (std::find(std::begin(others), std::end(others), bad) != std::end(others)) continue;
        // Each call has its own failure value: a null address, a count of 0, a size of 0, and from
        // GlobalFree the handle itself. The 0 of GlobalUnlock is also what an ordinary last unlock
        // returns.
        EXPECT_EQ(GlobalLock(bad), nullptr) << bad.value;
        EXPECT_EQ(GlobalUnlock(bad), 0) << bad.value;
        EXPECT_EQ(GlobalSize(bad), 0u) << bad.value;
        EXPECT_EQ(GlobalFree(bad), bad) << bad.value;
    }
    for (HGLOBAL other : others) EXPECT_FALSE(GlobalFree(other));
}

TEST(GlobalMemory, UnlockedMovableBlockMovesAtItsNextLockKeepingItsContent) {
    // Precondition for the address check below: without the checking mode the second lock may
    // return the same address.
    ASSERT_TRUE(platform::MovingBlocks());
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4096);
    ASSERT_TRUE(block);
    auto* first = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(first, nullptr);
    // The factor 13 is odd, so every 256 consecutive bytes hold all byte values, and a copy
    // shifted by a few bytes would be noticed.
    for (int i = 0; i < 4096; ++i) first[i] = static_cast<unsigned char>(i * 13);
    GlobalUnlock(block);

    auto* second = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(second, nullptr);
    // After the unlock `first` is compared as an address and no longer read through.
    EXPECT_NE(second, first);
    for (int i = 0; i < 4096; ++i) {
        ASSERT_EQ(second[i], static_cast<unsigned char>(i * 13)) << "byte " << i;
    }
    // This is the second lock in force, hence the two unlocks that follow.
    EXPECT_EQ(GlobalLock(block), second) << "no move while still locked";
    GlobalUnlock(block);
    GlobalUnlock(block);
    EXPECT_FALSE(GlobalFree(block));
}

TEST(GlobalMemory, FixedBlocksAndTheNormalModeNeverMove) {
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 64);
    HGLOBAL movable = GlobalAlloc(GMEM_MOVEABLE, 64);
    ASSERT_TRUE(fixed && movable);
    // Moving is still switched on here, so the unchanged address is due to GMEM_FIXED alone.
    void* fixedAddress = GlobalLock(fixed);
    GlobalUnlock(fixed);
    EXPECT_EQ(GlobalLock(fixed), fixedAddress);
    GlobalUnlock(fixed);

    // The mode is shared by the whole process and other tests rely on it, so it is switched back
    // on below. The ASSERT comes before this line, so its early return cannot leave moving off.
    platform::SetMovingBlocks(false);
    void* movableAddress = GlobalLock(movable);
    GlobalUnlock(movable);
    EXPECT_EQ(GlobalLock(movable), movableAddress);
    GlobalUnlock(movable);
    platform::SetMovingBlocks(true);

    EXPECT_FALSE(GlobalFree(fixed));
    EXPECT_FALSE(GlobalFree(movable));
}

TEST(GlobalMemory, LockCountStopsBeforeItWouldWrap) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_TRUE(block);
    // 0x7FFF is 32767 locks. The next one returns null and adds nothing to the count, so the first
    // unlock leaves 0x7FFE, or 32766.
    for (int i = 0; i < 0x7FFF; ++i) ASSERT_NE(GlobalLock(block), nullptr) << "lock " << i;
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalUnlock(block), 0x7FFE);
    EXPECT_FALSE(GlobalFree(block)) << "a locked block can still be freed";
}

#if defined(__SANITIZE_ADDRESS__)
// Built under AddressSanitizer, which reports the read of freed storage. It depends on the moving
// mode, since a block that stays put would leave the old pointer valid.
TEST(GlobalMemoryDeathTest, PointerKeptPastAnUnlockIsCaught) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 256);
    ASSERT_TRUE(block);
    // Volatile keeps the compiler from dropping a read whose value goes unused.
    auto* stale = static_cast<volatile unsigned char*>(GlobalLock(block));
    GlobalUnlock(block);
    GlobalLock(block);  // moves the block; stale now points into freed storage
    EXPECT_DEATH({ [[maybe_unused]] unsigned char value = stale[10]; }, "heap-use-after-free");
    // EXPECT_DEATH runs its statement in a child process. This process carries on with the block
    // locked once, by the second lock.
    GlobalUnlock(block);
    GlobalFree(block);
}
#endif

}  // namespace
