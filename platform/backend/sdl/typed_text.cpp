// UTF-8 text to the program's 8-bit characters; see typed_text.h.
#include "platform/backend/sdl/typed_text.h"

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

bool IsShownCharacter(char32_t codePoint, std::size_t length) {
    // Only the shortest encoding counts, so an over-long form cannot smuggle in a character.
    if (length == 1) return codePoint >= 0x20 && codePoint <= 0x7E;
    return length == 2 && codePoint >= 0xA0 && codePoint <= 0xFF;
}

}  // namespace

std::string TypedCharacters(std::string_view utf8) {
    std::string result;
    std::size_t index = 0;
    while (index < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[index]);
        const std::size_t length = SequenceLength(lead);
        if (length == 0) {
            ++index;
            continue;
        }
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        std::size_t taken = 1;
        while (taken < length && index + taken < utf8.size() &&
               IsContinuation(static_cast<unsigned char>(utf8[index + taken]))) {
            codePoint = (codePoint << 6) | (utf8[index + taken] & 0x3F);
            ++taken;
        }
        // A broken sequence is dropped, and reading resumes at the byte that broke it.
        if (taken == length && IsShownCharacter(codePoint, length)) {
            result.push_back(static_cast<char>(codePoint));
        }
        index += taken;
    }
    return result;
}

}  // namespace platform
