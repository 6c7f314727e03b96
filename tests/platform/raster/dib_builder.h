// Test helper: tiny device-independent bitmap headers for the decoder and the GDI, in the terms
// those tests think in (colours as 0x00RRGGBB, masks after the header), written through the
// shared byte writer of tests/support/dib_bytes.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/support/dib_bytes.h"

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
    // A header declared shorter than 40 bytes still gets room for every field, so that a decoder
    // reading them stays inside the block.
    std::vector<std::uint8_t> bytes =
        testing_dib::InformationHeader({.size = std::max<std::uint32_t>(header.headerSize, 40),
                                        .width = header.width,
                                        .height = header.height,
                                        .bitCount = header.bitCount,
                                        .compression = header.compression,
                                        .sizeImage = header.sizeImage,
                                        .colorsUsed = header.colorsUsed});
    PutLittle(bytes, 0, header.headerSize, 4);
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
    std::vector<RGBQUAD> table;
    for (const std::uint32_t color : colors)
        table.push_back({static_cast<BYTE>(color), static_cast<BYTE>(color >> 8),
                         static_cast<BYTE>(color >> 16), 0});
    testing_dib::AppendColors(bytes, table);
    return bytes;
}

}  // namespace platform
