// Browser key events to InputEvent; see browser_keys.h.
#include "platform/backend/web/browser_keys.h"

#include <array>
#include <utility>

#include "classic/user.h"
#include "platform/raster/font_charset.h"

namespace platform {
namespace {

// Keypad digits have codes of their own on the classic keyboard; user.h has no names for them.
constexpr int VK_NUMPAD0 = 0x60;

constexpr std::array<std::pair<std::string_view, WPARAM>, 16> NAMED_KEYS{{
    {"Backspace", VK_BACK},
    {"Tab", VK_TAB},
    {"Enter", VK_RETURN},
    {"Escape", VK_ESCAPE},
    {" ", VK_SPACE},
    {"Delete", VK_DELETE},
    {"ArrowLeft", VK_LEFT},
    {"ArrowRight", VK_RIGHT},
    {"ArrowUp", VK_UP},
    {"ArrowDown", VK_DOWN},
    {"Home", VK_HOME},
    {"End", VK_END},
    {"Shift", VK_SHIFT},
    {"Control", VK_CONTROL},
    // Older names some browsers still give.
    {"Left", VK_LEFT},
    {"Right", VK_RIGHT},
}};

bool IsLetter(char32_t character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

// "Digit4" -> 4, "KeyQ" -> 'Q'; -1 when the code does not have the prefix.
int CodeSuffix(std::string_view code, std::string_view prefix) {
    if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) return -1;
    return static_cast<unsigned char>(code.back());
}

char ControlCharacter(const BrowserKey& key, int virtualKey) {
    if (key.control && !key.alt && virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<char>(1 + (virtualKey - 'A'));
    switch (virtualKey) {
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return '\x1b';
    default: return 0;
    }
}

// The byte a shown character has in the program's character set; 0 for a control character or
// one the set does not hold.
char TypedByte(char32_t character) {
    if (character < 0x20 || character == 0x7F) return 0;
    const auto byte = AnsiFromCharacter(character);
    return byte ? static_cast<char>(*byte) : 0;
}

InputEvent KeyEvent(InputKind kind, const BrowserKey& key, DisplayWindowId window) {
    InputEvent input;
    input.kind = kind;
    input.window = window;
    input.virtualKey = BrowserVirtualKey(key);
    input.shift = key.shift;
    input.control = key.control;
    return input;
}

}  // namespace

int BrowserVirtualKey(const BrowserKey& key) {
    if (const int digit = CodeSuffix(key.code, "Numpad"); digit >= '0' && digit <= '9')
        return VK_NUMPAD0 + (digit - '0');
    if (key.code == "NumpadEnter") return VK_RETURN;
    for (const auto& [name, virtualKey] : NAMED_KEYS) {
        if (key.key == name) return static_cast<int>(virtualKey);
    }
    // The letter the layout puts on the key, as the classic keyboard driver reports it; where
    // the key types no Latin letter, the letter printed at its place on a US keyboard.
    if (IsLetter(key.character)) return static_cast<int>(key.character & ~0x20U);
    if (const int letter = CodeSuffix(key.code, "Key"); letter >= 'A' && letter <= 'Z')
        return letter;
    if (const int digit = CodeSuffix(key.code, "Digit"); digit >= '0' && digit <= '9') return digit;
    return 0;
}

std::optional<InputEvent> BrowserKeyDown(const BrowserKey& key, DisplayWindowId window) {
    InputEvent press = KeyEvent(InputKind::KeyDown, key, window);
    press.character = ControlCharacter(key, press.virtualKey);
    const bool commandChord = (key.control && !key.alt) || key.meta;
    if (press.character == 0 && !commandChord) press.character = TypedByte(key.character);
    if (press.virtualKey == 0 && press.character == 0) return std::nullopt;
    return press;
}

std::optional<InputEvent> BrowserKeyUp(const BrowserKey& key, DisplayWindowId window) {
    InputEvent release = KeyEvent(InputKind::KeyUp, key, window);
    if (release.virtualKey == 0) return std::nullopt;
    return release;
}

std::vector<InputEvent> BrowserComposedText(std::u32string_view text, DisplayWindowId window) {
    std::vector<InputEvent> result;
    for (const char32_t character : text) {
        const char byte = TypedByte(character);
        if (byte == 0) continue;
        InputEvent input;
        input.kind = InputKind::KeyDown;
        input.window = window;
        input.character = byte;
        result.push_back(input);
    }
    return result;
}

}  // namespace platform
