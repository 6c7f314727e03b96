// The classic local heap: LocalAlloc and LocalFree of fixed blocks, whose address is their
// handle. The blocks are kept in a map by address so that LocalFree can refuse an address that is
// not one of ours instead of corrupting the real heap. No movable local blocks.
#include <cassert>
#include <memory>
#include <new>
#include <unordered_map>

#include "classic/kernel.h"
#include "platform/kernel/memory_checks.h"
#include "platform/kernel/uninitialised_bytes.h"

namespace {

using LocalBlocks = std::unordered_map<void*, std::unique_ptr<std::byte[]>>;

// Never destroyed, like the global heap, for frees made from static destructors at exit.
LocalBlocks& Blocks() {
    static LocalBlocks& blocks = *std::make_unique<LocalBlocks>().release();
    return blocks;
}

// Read only by an assertion, which a release build leaves out.
[[maybe_unused]] constexpr UINT LMEM_MOVEABLE_FLAG = 0x0002;

}  // namespace

namespace platform {

int LiveLocalBlockCount() { return static_cast<int>(Blocks().size()); }

}  // namespace platform

// A size of 0 is refused with null.
HLOCAL LocalAlloc(UINT flags, UINT size) {
    assert((flags & LMEM_MOVEABLE_FLAG) == 0 && "LocalAlloc gives fixed blocks only");
    if (size == 0) return nullptr;
    std::unique_ptr<std::byte[]> storage;
    try {
        storage = (flags & LMEM_ZEROINIT) ? std::make_unique<std::byte[]>(size)
                                          : platform::UninitialisedBytes(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    void* address = storage.get();
    Blocks().emplace(address, std::move(storage));
    return address;
}

HLOCAL LocalFree(HLOCAL block) { return Blocks().erase(block) != 0 ? nullptr : block; }
