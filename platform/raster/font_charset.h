// The character set of the text the program hands to the font services: the classic Western
// ANSI code page, one byte per character. Maps a byte to the Unicode character that FreeType's
// character maps are indexed by; knows nothing of fonts.
#pragma once

namespace platform {

char32_t CharacterFromAnsi(unsigned char byte);

}  // namespace platform
