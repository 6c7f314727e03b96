// What tests need to see of the memory services: live block counts, and the checking mode in
// which every unlocked movable block moves to a new address at its next lock, so that a pointer
// kept past an unlock points into freed memory and AddressSanitizer reports its use.
#pragma once

namespace platform {

void SetMovingBlocks(bool enabled);
bool MovingBlocks();
int LiveGlobalBlockCount();
int LiveLocalBlockCount();

}  // namespace platform
