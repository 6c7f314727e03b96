// The local heap: zero-filled fixed blocks whose address is their handle, and refused frees.
#include <gtest/gtest.h>

#include <algorithm>

#include "classic/kernel.h"
#include "platform/kernel/memory_checks.h"

namespace {

TEST(LocalMemory, ZeroFilledBlockIsFreedOnce) {
    const int liveBefore = platform::LiveLocalBlockCount();
    // 4 + 256 * 4 = 1028 bytes, so the last index is 1027.
    HLOCAL block = LocalAlloc(LMEM_ZEROINIT, 4 + 256 * 4);  // a palette record's size
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(platform::LiveLocalBlockCount(), liveBefore + 1);
    auto* bytes = static_cast<unsigned char*>(block);
    EXPECT_TRUE(std::all_of(bytes, bytes + 1028, [](unsigned char b) { return b == 0; }));
    // Writes to the last byte, so the block must be usable over its whole size.
    bytes[1027] = 1;

    EXPECT_EQ(LocalFree(block), nullptr);
    EXPECT_EQ(platform::LiveLocalBlockCount(), liveBefore);
    // A refused free returns the address it was given. The block is gone by now, so it must be
    // recognised by its address alone.
    EXPECT_EQ(LocalFree(block), block) << "already freed";
}

TEST(LocalMemory, RefusesEmptyBlocksAndForeignAddresses) {
    EXPECT_EQ(LocalAlloc(LMEM_FIXED, 0), nullptr);
    int notOurs = 0;
    // The address of a stack variable did not come from LocalAlloc and is handed back.
    EXPECT_EQ(LocalFree(&notOurs), &notOurs);
    EXPECT_EQ(LocalFree(nullptr), nullptr);

    // 65535 is the largest size that 16 bits can express.
    HLOCAL largest = LocalAlloc(LMEM_FIXED, 65535);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(LocalFree(static_cast<char*>(largest) + 1), static_cast<char*>(largest) + 1)
        << "an address inside a block is not a block";
    // Succeeds only if the refused free of an inner address left the block alive.
    EXPECT_EQ(LocalFree(largest), nullptr);
}

}  // namespace
