// Code page 1252: Latin-1 everywhere except 0x80 to 0x9F, where the code page puts typographic
// marks instead of the C1 control codes. Bytes the code page leaves unassigned stay as the C1
// codes, which no face draws, so they show as the face's missing-glyph box.
#include "platform/raster/font_charset.h"

#include <array>

namespace platform {

namespace {

constexpr std::array<char32_t, 32> CODE_PAGE_HIGH_CONTROLS = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t CharacterFromAnsi(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return CODE_PAGE_HIGH_CONTROLS[byte - 0x80];
    return byte;
}

bool IsAssignedAnsi(unsigned char byte) {
    return byte < 0x80 || byte >= 0xA0 || CODE_PAGE_HIGH_CONTROLS[byte - 0x80] != byte;
}

std::optional<unsigned char> AnsiFromCharacter(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    for (unsigned char byte = 0x80; byte < 0xA0; ++byte) {
        if (IsAssignedAnsi(byte) && CODE_PAGE_HIGH_CONTROLS[byte - 0x80] == character) return byte;
    }
    return std::nullopt;
}

}  // namespace platform
