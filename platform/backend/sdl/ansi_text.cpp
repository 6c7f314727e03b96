// UTF-8 to and from the program's 8-bit characters; see ansi_text.h.
#include "platform/backend/sdl/ansi_text.h"

#include <algorithm>
#include <optional>

#include "platform/raster/font_charset.h"

namespace platform {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence a lead byte starts, 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC0 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    return 0;
}

// The shortest length that encodes the character: only that one counts, so that an over-long
// form cannot smuggle in a character (a slash, a control) under another's bytes.
std::size_t ShortestLength(char32_t character) {
    if (character < 0x80) return 1;
    if (character < 0x800) return 2;
    if (character < 0x10000) return 3;
    return 4;
}

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

void AppendUtf8(std::string& out, char32_t character) {
    const auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
    if (character < 0x80) {
        put(character);
    } else if (character < 0x800) {
        put(0xC0 | character >> 6);
        put(0x80 | (character & 0x3F));
    } else {
        // The code page holds nothing beyond the Basic Multilingual Plane.
        put(0xE0 | character >> 12);
        put(0x80 | (character >> 6 & 0x3F));
        put(0x80 | (character & 0x3F));
    }
}

}  // namespace

std::string AnsiFromUtf8(std::string_view utf8) {
    std::string result;
    std::size_t index = 0;
    while (index < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[index]);
        const std::size_t length = SequenceLength(lead);
        if (length == 0) {
            ++index;
            continue;
        }
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        std::size_t taken = 1;
        while (taken < length && index + taken < utf8.size() &&
               IsContinuation(static_cast<unsigned char>(utf8[index + taken]))) {
            character = (character << 6) | (utf8[index + taken] & 0x3F);
            ++taken;
        }
        // A broken sequence is dropped, and reading resumes at the byte that broke it.
        if (taken == length && ShortestLength(character) == length) {
            if (const std::optional<unsigned char> byte = AnsiFromCharacter(character))
                result.push_back(static_cast<char>(*byte));
        }
        index += taken;
    }
    return result;
}

std::string Utf8FromAnsi(std::string_view ansi) {
    std::string result;
    result.reserve(ansi.size());
    for (const char character : ansi) {
        const auto byte = static_cast<unsigned char>(character);
        if (IsAssignedAnsi(byte)) AppendUtf8(result, CharacterFromAnsi(byte));
    }
    return result;
}

std::string TypedCharacters(std::string_view utf8) {
    std::string typed = AnsiFromUtf8(utf8);
    std::erase_if(typed,
                  [](char character) { return IsControl(static_cast<unsigned char>(character)); });
    return typed;
}

}  // namespace platform
