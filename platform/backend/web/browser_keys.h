// The browser's keyboard events turned into the window system's InputEvent, as the SDL backend
// turns SDL's: a key press carries its virtual-key code and the character it types, a release
// only its code, and text an input method composes arrives as character-only key-downs. Pure
// functions of what the page reads off a KeyboardEvent; the backend decides which window they
// belong to.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/window/display.h"

namespace platform {

// What the page reads off a KeyboardEvent.
struct BrowserKey {
    std::string_view key;    // KeyboardEvent.key: "a", "A", "Enter", "ArrowLeft", "Dead"...
    std::string_view code;   // KeyboardEvent.code: the physical key, "KeyA", "Digit1", "Numpad1"
    char32_t character = 0;  // the key value when it is one character (key "é" is U+00E9), else 0
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;
};

// The classic virtual-key code of a key, 0 for keys the program has no code for.
int BrowserVirtualKey(const BrowserKey& key);

// A press: nothing when the key has no code and types nothing in the program's character set.
// Control with a letter types its control code (Ctrl+C is 3), as the classic keyboard does;
// Control with Alt is the AltGr of many layouts, which types the key's own character.
std::optional<InputEvent> BrowserKeyDown(const BrowserKey& key, DisplayWindowId window);
std::optional<InputEvent> BrowserKeyUp(const BrowserKey& key, DisplayWindowId window);

// Composed text: one key-down per character the program's character set holds.
std::vector<InputEvent> BrowserComposedText(std::u32string_view text, DisplayWindowId window);

}  // namespace platform
