// The handle table behind files and global blocks: stale handles after reuse, exhaustion.
#include "platform/kernel/slot_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// 2 slot bits and 2 generation bits: 4 slots, generations 1 to 3, so reuse is quick to reach.
using TinyTable = platform::SlotTable<int, 2, 2>;

TEST(SlotTable, HandleOfARemovedEntryStaysStaleAfterTheSlotIsReused) {
    TinyTable table;
    std::set<std::uint16_t> seen;
    std::uint16_t first = *table.Insert(7);
    EXPECT_NE(first, 0);
    ASSERT_TRUE(table.Remove(first));
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_FALSE(table.Remove(first));
    // Fill every slot, the freed one included: none of the new handles may equal the old one.
    for (int i = 0; i < TinyTable::CAPACITY; ++i) {
        std::uint16_t handle = *table.Insert(i);
        EXPECT_NE(handle, 0);
        EXPECT_NE(handle, first);
        seen.insert(handle);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(TinyTable::CAPACITY));
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_FALSE(table.Insert(99)) << "a full table refuses";
    EXPECT_EQ(table.LiveCount(), TinyTable::CAPACITY);
}

TEST(SlotTable, GenerationsSkipZeroWhenTheyWrap) {
    TinyTable table;
    // Free slot 0 alone, so that it keeps being reused: a generation of 0 would give handle 0.
    const std::uint16_t slotZero = *table.Insert(0);
    for (int i = 1; i < TinyTable::CAPACITY; ++i) table.Insert(i);
    ASSERT_TRUE(table.Remove(slotZero));
    for (int round = 0; round < 10; ++round) {
        std::uint16_t handle = *table.Insert(round);
        EXPECT_NE(handle, 0) << "round " << round;
        ASSERT_NE(table.Find(handle), nullptr);
        EXPECT_EQ(*table.Find(handle), round);
        ASSERT_TRUE(table.Remove(handle));
    }
}

TEST(SlotTable, MalformedHandlesFindNothing) {
    TinyTable table;
    table.Insert(1);
    for (std::uint16_t handle : {0, 0xFFFF, 0x0030, 0x0002}) {
        EXPECT_EQ(table.Find(handle), nullptr) << handle;
    }
}

}  // namespace
