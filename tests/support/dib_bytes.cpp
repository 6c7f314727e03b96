// The bitmap byte writers; see dib_bytes.h.
#include "tests/support/dib_bytes.h"

namespace testing_dib {
namespace {

// Low byte first, the order BMP numbers have: 0x4D42 goes out as 0x42, 0x4D, the letters "BM".
void PutWord(Bytes& bytes, WORD value) {
    bytes.push_back(static_cast<BYTE>(value));
    bytes.push_back(static_cast<BYTE>(value >> 8));
}

void PutDoubleWord(Bytes& bytes, DWORD value) {
    PutWord(bytes, static_cast<WORD>(value));
    PutWord(bytes, static_cast<WORD>(value >> 16));
}

}  // namespace

Bytes InformationHeader(const HeaderFields& fields) {
    Bytes bytes;
    PutDoubleWord(bytes, fields.size);
    // The cast keeps the bits of a negative value, so a height of -1 (top-down) is written as FF
    // FF FF FF.
    PutDoubleWord(bytes, static_cast<DWORD>(fields.width));
    PutDoubleWord(bytes, static_cast<DWORD>(fields.height));
    PutWord(bytes, fields.planes);
    PutWord(bytes, fields.bitCount);
    PutDoubleWord(bytes, fields.compression);
    PutDoubleWord(bytes, fields.sizeImage);
    PutDoubleWord(bytes, 2835);
    PutDoubleWord(bytes, 2835);
    PutDoubleWord(bytes, fields.colorsUsed);
    PutDoubleWord(bytes, 0);
    // The fields above come to 40 bytes. A size of 12 keeps the first 12 of them, 124 adds 84
    // zeros, and 300 gives 256 bytes while the size field still says 300.
    const DWORD wanted = fields.size > 256 ? 256 : fields.size;
    bytes.resize(wanted, 0);
    return bytes;
}

void AppendColors(Bytes& bytes, std::span<const RGBQUAD> colors) {
    for (const RGBQUAD& color : colors) {
        bytes.push_back(color.rgbBlue);
        bytes.push_back(color.rgbGreen);
        bytes.push_back(color.rgbRed);
        bytes.push_back(color.rgbReserved);
    }
}

Bytes PackedPicture(const HeaderFields& fields, std::span<const RGBQUAD> colors,
                    std::span<const BYTE> bits) {
    Bytes bytes = InformationHeader(fields);
    AppendColors(bytes, colors);
    bytes.insert(bytes.end(), bits.begin(), bits.end());
    return bytes;
}

Bytes BmpFile(std::span<const BYTE> packed, DWORD bitsOffset) {
    Bytes bytes;
    PutWord(bytes, 0x4D42);
    // The size of the whole file: the 14 bytes of this header (2 + 4 + 2 + 2 + 4) and the packed
    // picture.
    PutDoubleWord(bytes, static_cast<DWORD>(14 + packed.size()));
    PutWord(bytes, 0);
    PutWord(bytes, 0);
    // Not compared with packed, so a test may give an offset that differs from where the bits
    // really start.
    PutDoubleWord(bytes, bitsOffset);
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    return bytes;
}

Bytes Concatenate(std::initializer_list<std::span<const BYTE>> parts) {
    Bytes bytes;
    for (std::span<const BYTE> part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

}  // namespace testing_dib
