// Text between SDL, which speaks UTF-8 (typed text, the desktop clipboard), and the program's
// 8-bit character set, the Western ANSI code page (1252). Leans on the code page's table in the
// font services; knows nothing of SDL itself.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// One byte per character the code page holds; other characters and malformed UTF-8 are left
// out.
std::string AnsiFromUtf8(std::string_view utf8);
// The UTF-8 for each byte; bytes the code page leaves unassigned are left out.
std::string Utf8FromAnsi(std::string_view ansi);

// Typed text as the program takes it: AnsiFromUtf8 without the control characters, which no key
// types as text.
std::string TypedCharacters(std::string_view utf8);

}  // namespace platform
