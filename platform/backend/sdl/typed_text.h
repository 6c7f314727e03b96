// The characters of SDL's UTF-8 text input in the program's 8-bit character set: the classic
// ANSI set, whose printable characters are ASCII and Latin-1 (U+0020..U+007E, U+00A0..U+00FF).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// One byte per character the program can show; characters outside its set, control characters
// and malformed UTF-8 are left out.
std::string TypedCharacters(std::string_view utf8);

}  // namespace platform
