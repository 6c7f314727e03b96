// Reading and checking a DIB information header (dib_format.h). Reads the header, the masks and at
// most the colour entries an index can reach.
#include "platform/raster/dib_format.h"

#include <bit>
#include <cstring>
#include <string>

namespace platform {

namespace {

// Turns the raw bytes of an information header into a DibFormat, or into a Failure that says why
// the picture is refused. ReadDibFormat picks fields out at fixed offsets, then narrows them in
// order: header size, dimensions, bit count, the pairing of compression with bit count, and the
// extra conditions on run-length data. After that it reads the channel masks, which MakeMask
// checks, or the colour table. Nothing is kept between calls, and the result holds copies rather
// than pointers into the header.
constexpr std::uint32_t BI_RGB_VALUE = 0;
constexpr std::uint32_t BI_RLE8_VALUE = 1;
constexpr std::uint32_t BI_RLE4_VALUE = 2;
constexpr std::uint32_t BI_BITFIELDS_VALUE = 3;
constexpr std::uint32_t INFO_HEADER_SIZE = 40;
constexpr std::uint32_t LARGEST_HEADER_SIZE = 124;
// The classic coordinate range; it also keeps every size computation far from overflow.
constexpr int LARGEST_SIDE = 32767;
constexpr std::size_t LARGEST_COMPRESSED_AREA = std::size_t{1} << 24;

// Copying with memcpy lets the header sit at any address; a read through a cast pointer would need
// an aligned one.
std::uint32_t ReadU32(const std::uint8_t* bytes, std::size_t offset) {
    std::uint32_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;  // the format is little-endian, like every machine this runs on
}

std::uint16_t ReadU16(const std::uint8_t* bytes, std::size_t offset) {
    std::uint16_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// The shift is the count of trailing zeros and the width the count of set bits; the mask is one
// unbroken run exactly when shifting it down leaves that many low ones. 0x03E0 gives shift 5 and 5
// bits, and 0x03E0 >> 5 is 0x1F, so it passes; 0x05 gives 2 bits but 5 is not 3, so it fails. A
// zero mask returns early, since its shift of 32 would be undefined; its zero width makes Extract
// yield 0.
Result<ChannelMask> MakeMask(std::uint32_t mask, const char* name) {
    ChannelMask channel;
    channel.mask = mask;
    if (mask == 0) return Result<ChannelMask>::Success(channel);
    channel.shift = std::countr_zero(mask);
    channel.bits = std::popcount(mask);
    // A full 32-bit mask is compared with ~0u because shifting 1u by 32 is undefined.
    if ((mask >> channel.shift) != (channel.bits == 32 ? ~0u : (1u << channel.bits) - 1)) {
        return Result<ChannelMask>::Failure(std::string("DIB ") + name + " mask is not contiguous");
    }
    return Result<ChannelMask>::Success(channel);
}

using FormatResult = Result<DibFormat>;

}  // namespace

Result<DibFormat> ReadDibFormat(const void* header) {
    if (!header) return FormatResult::Failure("DIB header is missing");
    const auto* bytes = static_cast<const std::uint8_t*>(header);
    // Only these four bytes are touched until the size is known to be at least 40; the fields read
    // next all end by byte 36.
    const std::uint32_t headerSize = ReadU32(bytes, 0);
    if (headerSize < INFO_HEADER_SIZE || headerSize > LARGEST_HEADER_SIZE) {
        return FormatResult::Failure("DIB header size " + std::to_string(headerSize) +
                                     " is not that of a BITMAPINFOHEADER or a successor");
    }
    const auto width = static_cast<std::int32_t>(ReadU32(bytes, 4));
    const auto height = static_cast<std::int32_t>(ReadU32(bytes, 8));
    const std::uint16_t bitCount = ReadU16(bytes, 14);
    const std::uint32_t compression = ReadU32(bytes, 16);
    const std::uint32_t imageSize = ReadU32(bytes, 20);
    const std::uint32_t colorsUsed = ReadU32(bytes, 32);

    if (width <= 0 || width > LARGEST_SIDE) {
        return FormatResult::Failure("DIB width " + std::to_string(width) +
                                     " is out of range 1 to 32767");
    }
    // Both bounds are tested before the sign is dropped below, so the negation never meets the
    // most negative 32-bit value, which has no positive counterpart.
    if (height == 0 || height > LARGEST_SIDE || height < -LARGEST_SIDE) {
        return FormatResult::Failure("DIB height " + std::to_string(height) + " is out of range");
    }

    DibFormat format;
    format.width = width;
    format.height = height < 0 ? -height : height;
    format.topDown = height < 0;
    format.bitCount = bitCount;
    // Rounds the line's bits up to whole 32-bit words, then counts bytes: 5 pixels of 24 bits are
    // 120 bits, (120 + 31) / 32 is 4 words, so 16 bytes hold 15 bytes of pixels.
    format.stride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;

    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default:
        return FormatResult::Failure(std::to_string(bitCount) +
                                     " bits per pixel DIBs are not supported");
    }

    const bool rle = compression == BI_RLE8_VALUE || compression == BI_RLE4_VALUE;
    if (compression == BI_RGB_VALUE) {
        // Uncompressed 16- and 32-bit pictures count as Masked too; their masks are filled in with
        // fixed defaults further down.
        format.encoding = bitCount <= 8    ? DibEncoding::Indexed
                          : bitCount == 24 ? DibEncoding::Rgb24
                                           : DibEncoding::Masked;
    } else if (compression == BI_RLE8_VALUE && bitCount == 8) {
        format.encoding = DibEncoding::Rle8;
    } else if (compression == BI_RLE4_VALUE && bitCount == 4) {
        format.encoding = DibEncoding::Rle4;
    } else if (compression == BI_BITFIELDS_VALUE && (bitCount == 16 || bitCount == 32)) {
        format.encoding = DibEncoding::Masked;
    } else {
        return FormatResult::Failure("DIB compression " + std::to_string(compression) + " with " +
                                     std::to_string(bitCount) + " bits per pixel is not supported");
    }
    if (rle && format.topDown) return FormatResult::Failure("a compressed DIB cannot be top-down");
    // Without biSizeImage nothing says where compressed data ends, so it is not read at all.
    if (rle && imageSize == 0) return FormatResult::Failure("a compressed DIB needs biSizeImage");
    format.compressedSize = imageSize;
    // A compressed picture is decoded whole before it is drawn.
    if (rle && static_cast<std::size_t>(format.width) * format.height > LARGEST_COMPRESSED_AREA) {
        return FormatResult::Failure("a compressed DIB of " + std::to_string(format.width) + " x " +
                                     std::to_string(format.height) +
                                     " pixels is too large to decode");
    }

    std::size_t tableOffset = headerSize;
    if (format.encoding == DibEncoding::Masked) {
        std::uint32_t masks[3];
        if (compression == BI_BITFIELDS_VALUE) {
            // The masks are the three words after the 40-byte part, in the longer headers too.
            for (int channel = 0; channel < 3; ++channel)
                masks[channel] = ReadU32(bytes, 40 + 4 * channel);
            if (headerSize == INFO_HEADER_SIZE) tableOffset += 12;
        } else if (bitCount == 16) {
            // Five bits per channel with red highest; the top bit of the 16 belongs to no channel.
            masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
        } else {
            masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
        }
        const char* names[3] = {"red", "green", "blue"};
        for (int channel = 0; channel < 3; ++channel) {
            auto mask = MakeMask(masks[channel], names[channel]);
            if (!mask) return FormatResult::Failure(mask.Reason());
            format.masks[channel] = mask.Value();
        }
        // Decided from the masks, not the compression, so a BI_BITFIELDS header that spells out
        // this layout also gets the direct copy in DecodeColumns.
        format.plainXrgb =
            bitCount == 32 && masks[0] == 0xFF0000 && masks[1] == 0x00FF00 && masks[2] == 0x0000FF;
    }

    if (bitCount <= 8) {
        const std::uint32_t reachable = 1u << bitCount;
        // Zero means a full table, and larger counts are cut to what an index can reach, which
        // keeps the writes inside colors. With 4 bits, 0 or 20 gives 16 entries, while 10 gives 10
        // and leaves indices 10 to 15 at their initial zero.
        const std::uint32_t entries =
            colorsUsed == 0 || colorsUsed > reachable ? reachable : colorsUsed;
        const std::uint8_t* table = bytes + tableOffset;
        for (std::uint32_t index = 0; index < entries; ++index) {
            const std::uint8_t* quad = table + 4 * index;  // blue, green, red, reserved
            format.colors[index] = MakePixel(quad[2], quad[1], quad[0]);
        }
    }
    return FormatResult::Success(format);
}

}  // namespace platform
