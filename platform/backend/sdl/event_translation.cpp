// SDL events to InputEvent; see event_translation.h for the rules.
#include "platform/backend/sdl/event_translation.h"

#include "platform/backend/sdl/ansi_text.h"
#include "platform/backend/sdl/key_mapping.h"

namespace platform {
namespace {

// C++ division rounds toward zero, which would put a position of -1 at scale 2 on pixel 0, inside
// the window. Stepping down when a negative value leaves a remainder gives -1 for both -1 and -2.
// The divisor must be positive.
int FloorDivide(int value, int divisor) {
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

std::optional<MouseButton> ButtonFor(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

// The virtual key may come out as 0, and the callers judge that: a press can still carry a
// character, a release is dropped.
InputEvent KeyEvent(InputKind kind, const SDL_KeyboardEvent& key) {
    InputEvent input;
    input.kind = kind;
    input.window = key.windowID;
    input.virtualKey = VirtualKeyFor(key.keysym.sym);
    input.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    input.control = (key.keysym.mod & KMOD_CTRL) != 0;
    return input;
}

InputEvent CharacterOnly(DisplayWindowId window, char character) {
    InputEvent input;
    input.kind = InputKind::KeyDown;
    input.window = window;
    input.character = character;
    return input;
}

}  // namespace

std::optional<InputEvent> TranslateMouseEvent(const SDL_Event& event, int scale,
                                              SDL_Keymod modifiers) {
    InputEvent input;
    input.shift = (modifiers & KMOD_SHIFT) != 0;
    input.control = (modifiers & KMOD_CTRL) != 0;
    if (event.type == SDL_MOUSEMOTION) {
        input.kind = InputKind::MouseMove;
        input.window = event.motion.windowID;
        input.x = FloorDivide(event.motion.x, scale);
        input.y = FloorDivide(event.motion.y, scale);
        return input;
    }
    // The type is checked before event.button is read, because SDL_Event is a union and that
    // member holds meaningful data only for button events.
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) return std::nullopt;
    const auto button = ButtonFor(event.button.button);
    if (!button) return std::nullopt;
    input.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp;
    input.window = event.button.windowID;
    input.x = FloorDivide(event.button.x, scale);
    input.y = FloorDivide(event.button.y, scale);
    input.button = *button;
    // SDL counts on (a third quick press is 3); the classic mouse pairs presses, so that the
    // press after a double click starts a new one.
    input.clickCount = event.button.clicks % 2 == 0 ? 2 : 1;
    return input;
}

// Asks the same table that TranslateKeyPress falls back on, with the same Control test.
// TranslateKeyPress does not ask again, so its caller must pass empty text when this is false.
bool KeyPressClaimsText(const SDL_KeyboardEvent& key) {
    return ControlCharacterFor(key.keysym.sym, (key.keysym.mod & KMOD_CTRL) != 0) == 0;
}

std::vector<InputEvent> TranslateKeyPress(const SDL_KeyboardEvent& key,
                                          std::string_view followingText) {
    InputEvent press = KeyEvent(InputKind::KeyDown, key);
    // Filtering comes first, so text made up only of control characters or characters outside the
    // code page counts as no text below.
    const std::string typed = TypedCharacters(followingText);
    // Text wins over the key's control code: "a" gives 'a', while Ctrl+C without text gives 3.
    press.character =
        typed.empty() ? ControlCharacterFor(key.keysym.sym, press.control) : typed.front();
    std::vector<InputEvent> result;
    // A key without a virtual-key code still goes through when it typed something.
    if (press.virtualKey != 0 || press.character != 0) result.push_back(press);
    // Starts at 1 because the first character already rides on the press: "ab" gives the press
    // with 'a', then a character-only event for 'b'.
    for (std::size_t index = 1; index < typed.size(); ++index) {
        result.push_back(CharacterOnly(key.windowID, typed[index]));
    }
    return result;
}

std::optional<InputEvent> TranslateKeyRelease(const SDL_KeyboardEvent& key) {
    InputEvent release = KeyEvent(InputKind::KeyUp, key);
    if (release.virtualKey == 0) return std::nullopt;
    return release;
}

std::vector<InputEvent> TranslateLooseText(const SDL_TextInputEvent& text) {
    std::vector<InputEvent> result;
    for (const char character : TypedCharacters(text.text)) {
        result.push_back(CharacterOnly(text.windowID, character));
    }
    return result;
}

}  // namespace platform
