// The bounds checks of a packed picture. Every size is computed in 64 bits from fields that have
// already been bounded, so no field value, however hostile, can wrap a sum past the block's end.
#include "picture/dib_layout.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "classic/gdi.h"

namespace picture {
namespace {

constexpr DWORD INFORMATION_HEADER_SIZE = sizeof(BITMAPINFOHEADER);
constexpr DWORD BIT_FIELD_MASKS_SIZE = 3 * sizeof(DWORD);

using Size = unsigned long long;

// g++ 12 has no std::format; the reasons are short enough for a fixed buffer.
[[gnu::format(printf, 1, 2)]] std::string Describe(const char* format, ...) {
    char text[160];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

BITMAPINFOHEADER ReadHeader(std::span<const BYTE> block) {
    BITMAPINFOHEADER header;
    std::memcpy(&header, block.data(), sizeof header);
    return header;
}

bool IsUncompressedDepth(WORD bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

// The compressions whose extent can be bounded, each with the depths it goes with.
std::string CheckCompression(DWORD compression, WORD bitCount) {
    switch (compression) {
    case BI_RGB:
        if (IsUncompressedDepth(bitCount)) return {};
        return Describe("%u bits per pixel is not a device-independent bitmap depth", bitCount);
    case BI_RLE8:
        if (bitCount == 8) return {};
        return Describe("8-bit run-length compression with %u bits per pixel", bitCount);
    case BI_RLE4:
        if (bitCount == 4) return {};
        return Describe("4-bit run-length compression with %u bits per pixel", bitCount);
    case BI_BITFIELDS:
        if (bitCount == 16 || bitCount == 32) return {};
        return Describe("bit-field masks with %u bits per pixel", bitCount);
    default: return Describe("compression %u is not one this program reads", compression);
    }
}

// The platform reads the whole 32-bit field while this program reads its low 16 bits; bounding
// the whole field makes both readings agree.
std::string CheckDimension(const char* name, LONG value) {
    if (value <= 0) return Describe("%s %d is not positive", name, static_cast<int>(value));
    if (value > MAX_DIMENSION)
        return Describe("%s %d is larger than %d", name, static_cast<int>(value),
                        static_cast<int>(MAX_DIMENSION));
    return {};
}

}  // namespace

WORD ColorCountFromHeader(WORD bitCount, DWORD colorsUsed) {
    if (colorsUsed != 0) return LOWORD(colorsUsed);
    if (bitCount >= 1 && bitCount <= 8) return static_cast<WORD>(1u << bitCount);
    return 0;
}

platform::Result<WORD> CheckInformationHeader(std::span<const BYTE> block) {
    using Result = platform::Result<WORD>;
    if (block.size() < INFORMATION_HEADER_SIZE)
        return Result::Failure(Describe(
            "block of %zu bytes is shorter than a 40-byte information header", block.size()));
    const BITMAPINFOHEADER header = ReadHeader(block);
    if (header.biSize < INFORMATION_HEADER_SIZE)
        return Result::Failure(
            Describe("information header of %u bytes is shorter than 40 bytes", header.biSize));
    if (header.biSize > block.size())
        return Result::Failure(
            Describe("information header of %u bytes runs past the %zu-byte block", header.biSize,
                     block.size()));
    return Result::Success(ColorCountFromHeader(header.biBitCount, header.biClrUsed));
}

platform::Result<DibLayout> CheckDibLayout(std::span<const BYTE> block) {
    using Result = platform::Result<DibLayout>;
    const platform::Result<WORD> colorCount = CheckInformationHeader(block);
    if (!colorCount) return Result::Failure(colorCount.Reason());
    const BITMAPINFOHEADER header = ReadHeader(block);
    const Size blockSize = block.size();

    if (std::string reason = CheckDimension("width", header.biWidth); !reason.empty())
        return Result::Failure(std::move(reason));
    if (header.biHeight < 0)
        return Result::Failure(Describe("height %d is negative: scan lines are read bottom-up only",
                                        static_cast<int>(header.biHeight)));
    if (std::string reason = CheckDimension("height", header.biHeight); !reason.empty())
        return Result::Failure(std::move(reason));
    // The platform counts the colour table from the whole field, this program from its low half.
    if (header.biClrUsed > 0xFFFF)
        return Result::Failure(Describe("colour count %u does not fit 16 bits", header.biClrUsed));
    if (std::string reason = CheckCompression(header.biCompression, header.biBitCount);
        !reason.empty())
        return Result::Failure(std::move(reason));

    DibLayout layout;
    layout.width = static_cast<INT>(header.biWidth);
    layout.height = static_cast<INT>(header.biHeight);
    layout.colorTableOffset = header.biSize;

    const Size tableEnd = Size{header.biSize} + 4 * Size{*colorCount};
    if (tableEnd > blockSize)
        return Result::Failure(
            Describe("colour table of %u entries ends at byte %llu, past the %llu-byte block",
                     *colorCount, tableEnd, blockSize));
    // The platform reads the three masks right after the header's first 40 bytes: behind a
    // 40-byte header, where a colour table would start, or inside a longer one.
    if (header.biCompression == BI_BITFIELDS &&
        INFORMATION_HEADER_SIZE + BIT_FIELD_MASKS_SIZE > blockSize)
        return Result::Failure(
            Describe("bit-field masks end at byte 52, past the %llu-byte block", blockSize));

    // The bits are where Dib hands them to the platform: right after the colour table.
    layout.bitsOffset = static_cast<DWORD>(tableEnd);
    const std::span<const BYTE> bits = block.subspan(layout.bitsOffset);

    // The platform decodes a run-length picture from exactly biSizeImage bytes, stopping early at
    // its end code; without that size it reads nothing.
    if (header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4) {
        if (header.biSizeImage == 0)
            return Result::Failure("run-length picture without biSizeImage: its end is unknown");
        if (header.biSizeImage > bits.size())
            return Result::Failure(Describe(
                "run-length codes of %u bytes from byte %u run past the block, which holds %zu",
                header.biSizeImage, layout.bitsOffset, bits.size()));
        return Result::Success(layout);
    }

    const Size stride = (Size{static_cast<WORD>(layout.width)} * header.biBitCount + 31) / 32 * 4;
    const Size bitsSize = stride * static_cast<WORD>(layout.height);
    if (bitsSize > bits.size())
        return Result::Failure(Describe(
            "%d scan lines of %llu bytes from byte %u need %llu bytes, the block holds %zu",
            layout.height, stride, layout.bitsOffset, bitsSize, bits.size()));
    return Result::Success(layout);
}

}  // namespace picture
