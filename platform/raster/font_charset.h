// The character set of the text the program hands to the font services: the classic Western
// ANSI code page, one byte per character. Maps a byte to the Unicode character that FreeType's
// character maps are indexed by, and back; knows nothing of fonts.
#pragma once

#include <optional>

namespace platform {

char32_t CharacterFromAnsi(unsigned char byte);
// The byte for a Unicode character; nullopt for one the code page does not hold (the C1 controls
// among them, which it gives no place).
std::optional<unsigned char> AnsiFromCharacter(char32_t character);
// Whether the code page gives the byte a character; five bytes between 0x80 and 0x9F it leaves
// unassigned.
bool IsAssignedAnsi(unsigned char byte);

}  // namespace platform
