// Where the parts of a packed device-independent bitmap lie inside its memory block, and whether
// they all lie inside it: the information header, the colour table (or the three bit-field masks)
// and the pixel bits, found the way Dib finds them (the bits follow the colour table directly).
// Leans only on the classic structure layouts; reads nothing outside the span it is given and
// draws nothing. It does not decide whether a picture looks right, only whether reading it as its
// header describes stays within the block.
#pragma once

#include <span>

#include "classic/types.h"
#include "platform/kernel/result.h"

namespace picture {

// Larger than any picture this program has a use for, and small enough that no size computed
// from it can overflow 32 bits.
constexpr LONG MAX_DIMENSION = 16384;

// Offsets are from the block's first byte, which is the first byte of the information header.
struct DibLayout {
    INT width = 0;
    INT height = 0;
    DWORD colorTableOffset = 0;
    DWORD bitsOffset = 0;
};

// The colour-table entry count that biBitCount and biClrUsed give: biClrUsed's low 16 bits when it
// is non-zero, otherwise 2 to the power of the bit count up to 8 bits per pixel, and no table
// above.
WORD ColorCountFromHeader(WORD bitCount, DWORD colorsUsed);

// Whether the block starts with an information header that can be read: at least 40 bytes long
// (later, longer headers start with the same fields) and no longer than the block. The colour count
// it gives comes from the header fields alone.
platform::Result<WORD> CheckInformationHeader(std::span<const BYTE> block);

// The whole picture: header, colour table or masks, and every byte that drawing the bits reads.
platform::Result<DibLayout> CheckDibLayout(std::span<const BYTE> block);

}  // namespace picture
