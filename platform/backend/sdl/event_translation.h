// SDL's mouse, keyboard and text events turned into the window system's InputEvent. Pure
// functions of the events, the scale factor and the modifier state, so that the keyboard rules
// can be checked without a screen. The backend decides which events reach them.
//
// Typed characters: SDL reports a key press (SDL_KEYDOWN) and the text it types
// (SDL_TEXTINPUT) as two events, queued one behind the other for the same press. The backend
// hands a key press together with the text queued right behind it, and the first character of
// that text rides on the key-down, as the classic keyboard driver gives a WM_KEYDOWN and the
// WM_CHAR of the same press. Text that no key press claims (an input method committing a word,
// the rest of a multi-character text) becomes character-only key-downs with virtual key 0, one
// per character. Every character so arrives exactly once.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/window/display.h"

namespace platform {

// Motion, press or release of the left, right or middle button; nothing for other buttons or
// other events. Positions are divided back into program pixels (rounding toward minus
// infinity, so a position left of the window stays negative).
std::optional<InputEvent> TranslateMouseEvent(const SDL_Event& event, int scale,
                                              SDL_Keymod modifiers);

// Whether a key press takes the text queued behind it. Keys that type a control character
// (Return, Escape, Ctrl+letter...) take none, so that a word an input method commits on Return
// stays text of its own.
bool KeyPressClaimsText(const SDL_KeyboardEvent& key);

// A key press and the text it claimed (empty when none). Nothing when the key has no
// virtual-key code and types nothing.
std::vector<InputEvent> TranslateKeyPress(const SDL_KeyboardEvent& key,
                                          std::string_view followingText);

// Nothing for a key without a virtual-key code.
std::optional<InputEvent> TranslateKeyRelease(const SDL_KeyboardEvent& key);

// Text no key press claimed.
std::vector<InputEvent> TranslateLooseText(const SDL_TextInputEvent& text);

}  // namespace platform
