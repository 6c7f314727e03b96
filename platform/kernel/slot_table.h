// A fixed-capacity table of entries addressed by small 16-bit handles, used for the classic
// services' handles (files, global blocks). The low SLOT_BITS of a handle pick a slot, the bits
// above carry the slot's generation, which advances each time the slot is emptied: a handle kept
// past its entry's removal is then recognised as stale instead of reaching the slot's next
// occupant. Freed slots are reused oldest first, so a generation comes round again only after many
// removals. Handle 0 is never given out. Not thread-safe: the program is single-threaded.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

template <class Entry, int SLOT_BITS, int GENERATION_BITS>
class SlotTable {
    static_assert(SLOT_BITS > 0 && GENERATION_BITS > 0 && SLOT_BITS + GENERATION_BITS <= 16,
                  "a handle is 16 bits");

public:
    static constexpr int CAPACITY = 1 << SLOT_BITS;
    static constexpr int GENERATIONS = 1 << GENERATION_BITS;

    SlotTable() : slots(CAPACITY) {
        for (int index = 0; index < CAPACITY; ++index) freeSlots.push_back(index);
    }

    // The new entry's handle; nullopt when every slot is taken.
    std::optional<std::uint16_t> Insert(Entry entry) {
        if (freeSlots.empty()) return std::nullopt;
        const int index = freeSlots.front();
        freeSlots.pop_front();
        Slot& slot = slots[index];
        slot.entry.emplace(std::move(entry));
        ++liveCount;
        return static_cast<std::uint16_t>((slot.generation << SLOT_BITS) | index);
    }

    // The live entry a handle names; null for a stale, empty or malformed handle.
    Entry* Find(std::uint16_t handle) {
        const int index = handle & (CAPACITY - 1);
        const int generation = handle >> SLOT_BITS;
        Slot& slot = slots[index];
        if (generation != slot.generation || !slot.entry) return nullptr;
        return &*slot.entry;
    }

    // Takes the entry out and retires the handle; nullopt when the handle names no live entry.
    std::optional<Entry> Remove(std::uint16_t handle) {
        Entry* found = Find(handle);
        if (!found) return std::nullopt;
        const int index = handle & (CAPACITY - 1);
        Slot& slot = slots[index];
        std::optional<Entry> removed(std::move(*found));
        slot.entry.reset();
        // Generation 0 is skipped so that no handle is 0, whatever its slot.
        slot.generation = slot.generation + 1 < GENERATIONS ? slot.generation + 1 : 1;
        freeSlots.push_back(index);
        --liveCount;
        return removed;
    }

    int LiveCount() const { return liveCount; }

private:
    struct Slot {
        std::optional<Entry> entry;
        int generation = 1;
    };

    std::vector<Slot> slots;
    std::deque<int> freeSlots;
    int liveCount = 0;
};

}  // namespace platform
