// Where the parts of a packed device-independent bitmap lie inside its memory block, and whether
// they all lie inside it: the information header, the colour table (or the three bit-field masks)
// and the pixel bits, found the way Dib finds them (the bits follow the colour table directly).
// Leans only on the classic structure layouts; reads nothing outside the span it is given and
// draws nothing. It does not decide whether a picture looks right, only whether reading it as its
// header describes stays within the block.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "classic/types.h"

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

// Either a layout or the reason there is none.
template <class Value>
class Checked {
public:
    static Checked Valid(Value value) { return Checked(std::move(value), {}); }
    static Checked Invalid(std::string reason) { return Checked(std::nullopt, std::move(reason)); }

    explicit operator bool() const { return value.has_value(); }
    const Value& operator*() const { return *value; }
    const Value* operator->() const { return &*value; }
    // Empty when valid.
    const std::string& Reason() const { return reason; }

private:
    Checked(std::optional<Value> value, std::string reason)
        : value(std::move(value)), reason(std::move(reason)) {}

    std::optional<Value> value;
    std::string reason;
};

// The colour-table entry count that biBitCount and biClrUsed give: biClrUsed's low 16 bits when it
// is non-zero, otherwise 2 to the power of the bit count up to 8 bits per pixel, and no table
// above.
WORD ColorCountFromHeader(WORD bitCount, DWORD colorsUsed);

// Whether the block starts with an information header that can be read: at least 40 bytes long
// (later, longer headers start with the same fields) and no longer than the block. The colour count
// it gives comes from the header fields alone.
Checked<WORD> CheckInformationHeader(std::span<const BYTE> block);

// The whole picture: header, colour table or masks, and every byte that drawing the bits reads.
Checked<DibLayout> CheckDibLayout(std::span<const BYTE> block);

}  // namespace picture
