// The layout of a device-independent bitmap as its information header describes it: size, row
// order, pixel format, colour table and channel masks, checked once so that drawing code can trust
// it. Reads the header and colour table bytes only; knows nothing of where the picture is drawn.
//
// The header is the 40-byte BITMAPINFOHEADER or one of its longer successors (up to 124 bytes),
// little-endian and unaligned. The colour table starts biSize bytes after the header's start, or
// 12 bytes later for BI_BITFIELDS with a 40-byte header, where the three masks sit in between.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/kernel/result.h"
#include "platform/raster/surface.h"

namespace platform {

enum class DibEncoding { Indexed, Masked, Rgb24, Rle8, Rle4 };

struct ChannelMask {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    // The channel of a pixel value, widened or narrowed to 8 bits.
    std::uint8_t Extract(std::uint32_t value) const {
        if (bits == 0) return 0;
        const std::uint32_t channel = (value & mask) >> shift;
        if (bits >= 8) return static_cast<std::uint8_t>(channel >> (bits - 8));
        const std::uint32_t maximum = (1u << bits) - 1;
        return static_cast<std::uint8_t>((channel * 255 + maximum / 2) / maximum);
    }
};

struct DibFormat {
    int width = 0;
    int height = 0;        // always positive
    bool topDown = false;  // a negative biHeight: the first scan line is the top row
    int bitCount = 0;
    DibEncoding encoding = DibEncoding::Indexed;
    std::size_t stride = 0;          // bytes per uncompressed scan line, padded to 4
    std::size_t compressedSize = 0;  // biSizeImage of an RLE picture
    // Pixels of the colour table; indices past its end are black.
    std::array<Pixel, 256> colors{};
    std::array<ChannelMask, 3> masks{};  // red, green, blue of 16- and 32-bit pictures
    bool plainXrgb = false;              // 32 bits laid out as 0x00RRGGBB: copied as they are

    // The picture row (0 at the top) that a scan line (0 first in memory) shows.
    int RowOfScan(int scan) const { return topDown ? scan : height - 1 - scan; }
    int ScanOfRow(int row) const { return topDown ? row : height - 1 - row; }
};

// The picture's layout, or why it is not drawn here: an unknown header, a size out of range, an
// unsupported bit count or compression, a compressed picture that is top-down, has no biSizeImage
// or is too large to decode whole (over 2^24 pixels), non-contiguous channel masks.
Result<DibFormat> ReadDibFormat(const void* header);

}  // namespace platform
