// Key code mapping; see key_mapping.h.
#include "platform/backend/sdl/key_mapping.h"

#include "classic/user.h"

namespace platform {
namespace {

// Keypad digits have codes of their own on the classic keyboard; user.h has no names for them.
constexpr int VK_NUMPAD0 = 0x60;

}  // namespace

int VirtualKeyFor(SDL_Keycode key) {
    // SDL's letter codes are the lower-case ASCII values, the classic ones upper-case, so SDLK_c
    // becomes 'A' + 2, which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    // SDL numbers the keypad 1 to 9 in a row and puts 0 after the 9, so 0 needs its own case
    // below. Keypad 3 gives 0x60 + 1 + 2 = 0x63.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    default: return 0;
    }
}

char ControlCharacterFor(SDL_Keycode key, bool control) {
    // Ctrl+C gives 1 + 2 = 3. A letter without Control falls through to 0, which leaves its
    // character to SDL's text; the keys below give the same character with or without Control.
    if (control && key >= SDLK_a && key <= SDLK_z) return static_cast<char>(1 + (key - SDLK_a));
    switch (key) {
    case SDLK_BACKSPACE: return '\b';
    case SDLK_TAB: return '\t';
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return '\r';
    case SDLK_ESCAPE: return '\x1b';
    default: return 0;
    }
}

}  // namespace platform
