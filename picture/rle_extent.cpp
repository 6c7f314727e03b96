// The run-length walk. Each code is two bytes: a count of 1 to 255 repeats the next byte's pixels;
// a count of 0 is an escape whose second byte is 0 (end of line), 1 (end of bitmap), 2 (a delta,
// two more bytes) or 3 to 255 (that many pixels given literally, padded to a 16-bit boundary).
#include "picture/rle_extent.h"

#include <cstdio>

namespace picture {
namespace {

constexpr BYTE ESCAPE = 0;
constexpr BYTE END_OF_LINE = 0;
constexpr BYTE END_OF_BITMAP = 1;
constexpr BYTE DELTA = 2;

}  // namespace

Checked<DWORD> MeasureRunLengthBits(std::span<const BYTE> bits, int bitsPerPixel) {
    const std::size_t size = bits.size();
    std::size_t position = 0;
    while (size - position >= 2) {
        const BYTE count = bits[position];
        const BYTE code = bits[position + 1];
        position += 2;
        if (count != ESCAPE || code == END_OF_LINE) continue;
        if (code == END_OF_BITMAP) return Checked<DWORD>::Valid(static_cast<DWORD>(position));
        std::size_t operands = 0;
        if (code == DELTA) {
            operands = 2;
        } else {
            operands = bitsPerPixel == 8 ? code : (code + 1u) / 2;
            operands += operands & 1;
        }
        if (size - position < operands) break;
        position += operands;
    }
    char reason[96];
    std::snprintf(reason, sizeof reason,
                  "run-length codes run past the end of the block's %zu bytes of bits with no "
                  "end-of-bitmap code",
                  size);
    return Checked<DWORD>::Invalid(reason);
}

}  // namespace picture
