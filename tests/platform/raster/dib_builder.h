// Test helper: tiny device-independent bitmaps written byte by byte from the file format, so
// that tests do not share the decoder's idea of the layout.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace platform {

struct DibHeader {
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative: top-down
    std::uint16_t bitCount = 8;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t headerSize = 40;
    std::vector<std::uint32_t> masks{};   // written after a 40-byte header, or inside a longer one
    std::vector<std::uint32_t> colors{};  // 0x00RRGGBB, written as blue, green, red, reserved
};

inline void PutLittle(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value,
                      int size) {
    for (int i = 0; i < size; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Header, masks and colour table, as one block.
inline std::vector<std::uint8_t> MakeDibHeader(const DibHeader& header) {
    // A header declared shorter than 40 bytes still gets room for the fields written below.
    std::vector<std::uint8_t> bytes(std::max<std::uint32_t>(header.headerSize, 40), 0);
    PutLittle(bytes, 0, header.headerSize, 4);
    PutLittle(bytes, 4, static_cast<std::uint32_t>(header.width), 4);
    PutLittle(bytes, 8, static_cast<std::uint32_t>(header.height), 4);
    PutLittle(bytes, 12, 1, 2);
    PutLittle(bytes, 14, header.bitCount, 2);
    PutLittle(bytes, 16, header.compression, 4);
    PutLittle(bytes, 20, header.sizeImage, 4);
    PutLittle(bytes, 32, header.colorsUsed, 4);
    std::size_t at = 40;
    for (const std::uint32_t mask : header.masks) {
        if (at + 4 > bytes.size()) bytes.resize(at + 4);
        PutLittle(bytes, at, mask, 4);
        at += 4;
    }
    // With biClrUsed 0 an indexed picture's table has every entry its indices can reach.
    std::vector<std::uint32_t> colors = header.colors;
    if (header.colorsUsed == 0 && header.bitCount <= 8 && !colors.empty())
        colors.resize(std::size_t{1} << header.bitCount);
    at = bytes.size();
    for (const std::uint32_t color : colors) {
        bytes.resize(at + 4);
        bytes[at] = static_cast<std::uint8_t>(color);
        bytes[at + 1] = static_cast<std::uint8_t>(color >> 8);
        bytes[at + 2] = static_cast<std::uint8_t>(color >> 16);
        bytes[at + 3] = 0;
        at += 4;
    }
    return bytes;
}

}  // namespace platform
