// The classic global heap: GlobalAlloc, GlobalLock, GlobalUnlock, GlobalFree and GlobalSize, over
// blocks owned by a handle table with lock counts. In the checking mode (memory_checks.h) an
// unlocked movable block gets new storage at its next lock and the old storage is freed, so code
// that keeps a pointer past its unlock reads freed memory, which AddressSanitizer reports.
// Blocks are never discarded or resized.
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "classic/kernel.h"
#include "platform/kernel/memory_checks.h"
#include "platform/kernel/slot_table.h"
#include "platform/kernel/uninitialised_bytes.h"

namespace {

// GlobalAlloc refuses a size of 0 and any size above this, which is far beyond what a classic
// program could ask for and keeps a garbage size from exhausting the machine.
constexpr DWORD MAX_GLOBAL_BLOCK_SIZE = 256u * 1024 * 1024;
// A lock count past this is refused rather than wrapped in the 16-bit result of GlobalUnlock.
constexpr int MAX_LOCK_COUNT = 0x7FFF;

struct GlobalBlock {
    std::unique_ptr<std::byte[]> storage;
    DWORD size = 0;
    bool movable = false;
    int lockCount = 0;
};

// 10 slot bits (1024 blocks) and 6 generation bits.
using BlockTable = platform::SlotTable<GlobalBlock, 10, 6>;

// Never destroyed: the program frees blocks from destructors of its own statics at exit, which
// may run after this table's destructor would have.
BlockTable& Blocks() {
    static BlockTable& table = *std::make_unique<BlockTable>().release();
    return table;
}

bool movingBlocks = false;

GlobalBlock* FindBlock(HGLOBAL block) { return Blocks().Find(block.value); }

std::unique_ptr<std::byte[]> NewStorage(DWORD size, bool zeroed) {
    try {
        return zeroed ? std::make_unique<std::byte[]>(size) : platform::UninitialisedBytes(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

namespace platform {

void SetMovingBlocks(bool enabled) { movingBlocks = enabled; }
bool MovingBlocks() { return movingBlocks; }
int LiveGlobalBlockCount() { return Blocks().LiveCount(); }

}  // namespace platform

HGLOBAL GlobalAlloc(UINT flags, DWORD size) {
    if (size == 0 || size > MAX_GLOBAL_BLOCK_SIZE) return HGLOBAL();
    GlobalBlock block;
    block.storage = NewStorage(size, (flags & GMEM_ZEROINIT) != 0);
    if (!block.storage) return HGLOBAL();
    block.size = size;
    block.movable = (flags & GMEM_MOVEABLE) != 0;
    std::optional<WORD> handle = Blocks().Insert(std::move(block));
    return handle ? HGLOBAL(*handle) : HGLOBAL();
}

void* GlobalLock(HGLOBAL handle) {
    GlobalBlock* block = FindBlock(handle);
    if (block == nullptr || block->lockCount >= MAX_LOCK_COUNT) return nullptr;
    if (block->lockCount == 0 && block->movable && movingBlocks) {
        // The new storage is taken before the old is freed, so the address always changes. When
        // there is no memory for it the block simply stays where it is, as a real move may.
        if (std::unique_ptr<std::byte[]> moved = NewStorage(block->size, false)) {
            std::memcpy(moved.get(), block->storage.get(), block->size);
            block->storage = std::move(moved);
        }
    }
    ++block->lockCount;
    return block->storage.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
    GlobalBlock* block = FindBlock(handle);
    if (block == nullptr || block->lockCount == 0) return 0;
    return static_cast<BOOL>(--block->lockCount);
}

// A locked block may be freed too; its address is then no longer valid.
HGLOBAL GlobalFree(HGLOBAL handle) { return Blocks().Remove(handle.value) ? HGLOBAL() : handle; }

DWORD GlobalSize(HGLOBAL handle) {
    const GlobalBlock* block = FindBlock(handle);
    return block ? block->size : 0;
}
