// The state each control window keeps, found by its handle. The classic interface gives a window
// procedure only the handle, so every control class keeps one such table.
//
// A state lives from the window's creation to its destruction. Code that sends a message which
// may destroy the window looks its state up again afterwards instead of keeping a reference.
#pragma once

#include <cassert>
#include <memory>
#include <unordered_map>

#include "classic/types.h"

namespace platform {

template <class State>
class WindowStateTable {
public:
    State& Create(HWND hwnd) {
        assert(hwnd && "a control state needs a window");
        auto& slot = states[hwnd.value];
        slot = std::make_unique<State>();
        return *slot;
    }
    // Null when the window has no state (not created through this class, or destroyed).
    State* Find(HWND hwnd) const {
        const auto found = states.find(hwnd.value);
        return found == states.end() ? nullptr : found->second.get();
    }
    void Remove(HWND hwnd) { states.erase(hwnd.value); }
    // After a reset of the window system no old window exists any more.
    void Clear() { states.clear(); }

private:
    std::unordered_map<WORD, std::unique_ptr<State>> states;
};

}  // namespace platform
