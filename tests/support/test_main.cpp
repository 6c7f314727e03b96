// The main of every test program: tests run with the checking memory mode, in which an unlocked
// movable block moves at its next lock, so a pointer kept past an unlock fails under the sanitizer.
#include <gtest/gtest.h>

#include "platform/kernel/memory_checks.h"

int main(int argc, char** argv) {
    platform::SetMovingBlocks(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
