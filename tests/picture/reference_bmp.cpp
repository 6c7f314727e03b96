// The reference reader. Every read goes through Reader, which refuses to look past the file's end;
// colour channels narrower than 8 bits are scaled to the full 0..255 range, rounded.
#include "tests/picture/reference_bmp.h"

#include <bit>
#include <cstdint>

namespace picture_test {
namespace {

// Turns the bytes of a BMP file into pixels, or into a reason for refusing them. DecodeBmp goes
// from the headers to the masks or the colour table and then to the pixels, and each stage takes
// its offsets and sizes from the ones before it. Reader's getters index the bytes without a check
// of their own, so a stage first asks Has about the whole stretch it is going to read. The plain
// and the run-length loop both pass their pixels to put, which clips them and finds their row, and
// Channel widens masked fields to bytes.
class Reader {
public:
    explicit Reader(std::span<const BYTE> bytes) : bytes(bytes) {}

    bool Has(std::uint64_t offset, std::uint64_t count) const {
        // Subtracting only after offset is known to lie inside keeps this free of wraparound,
        // which offset + count could suffer with huge values from a file.
        return offset <= bytes.size() && count <= bytes.size() - offset;
    }
    BYTE Byte(std::uint64_t offset) const { return bytes[offset]; }
    std::uint32_t Word(std::uint64_t offset) const {
        return bytes[offset] | bytes[offset + 1] << 8;
    }
    std::uint32_t DoubleWord(std::uint64_t offset) const {
        // Word returns an unsigned value, so shifting the upper half by 16 cannot overflow a
        // signed int.
        return Word(offset) | Word(offset + 2) << 16;
    }

private:
    std::span<const BYTE> bytes;
};

struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t maximum = 0;

    explicit Channel(std::uint32_t mask) : mask(mask) {
        // A zero mask leaves maximum at 0, which From answers with 0 instead of dividing by it.
        if (mask == 0) return;
        shift = std::countr_zero(mask);
        maximum = mask >> shift;
    }
    std::uint8_t From(std::uint32_t value) const {
        if (maximum == 0) return 0;
        // 64 bits, because a wide mask can give a level whose product with 255 exceeds 32 bits.
        const std::uint64_t level = (value & mask) >> shift;
        // Adding half the divisor rounds to nearest: with mask 0x7C00 the maximum is 31, so level
        // 16 gives (4080 + 15) / 31 = 132 and level 31 gives 255.
        return static_cast<std::uint8_t>((level * 255 + maximum / 2) / maximum);
    }
};

ReferenceResult Refuse(std::string reason) { return {std::nullopt, std::move(reason)}; }

}  // namespace

ReferenceResult DecodeBmp(std::span<const BYTE> file, std::optional<DWORD> bitsOffsetOverride) {
    const Reader reader(file);
    // 14 bytes of file header and the 4-byte size that begins the information header; both are
    // needed before anything else can be located.
    if (!reader.Has(0, 18)) return Refuse("shorter than the file header");
    if (reader.Word(0) != 0x4D42) return Refuse("no BM signature");
    const std::uint64_t bitsOffset =
        bitsOffsetOverride ? *bitsOffsetOverride : reader.DoubleWord(10);
    const std::uint32_t headerSize = reader.DoubleWord(14);
    // From here on a field may be read without another check if it ends within headerSize bytes of
    // offset 14.
    if (!reader.Has(14, headerSize)) return Refuse("header past the end");

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    int colorEntrySize = 4;
    if (headerSize == 12) {
        width = reader.Word(18);
        height = reader.Word(20);
        bitCount = reader.Word(24);
        colorEntrySize = 3;
    } else if (headerSize >= 16) {
        width = static_cast<std::int32_t>(reader.DoubleWord(18));
        height = static_cast<std::int32_t>(reader.DoubleWord(22));
        bitCount = reader.Word(28);
        if (headerSize >= 20) compression = reader.DoubleWord(30);
        if (headerSize >= 36) colorsUsed = reader.DoubleWord(46);
    } else {
        return Refuse("header size " + std::to_string(headerSize));
    }
    const bool topDown = height < 0;
    // The height is held in 64 bits, so even the lowest 32-bit value can be negated.
    if (topDown) height = -height;
    // The upper limit also bounds the two allocations below, at 16384 x 16384 pixels.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return Refuse("dimensions");

    // OS/2 version 2 headers reuse compression 3 and 4 for other codes; only the plain Windows
    // meanings are covered here.
    constexpr std::uint32_t RGB = 0, RLE8 = 1, RLE4 = 2, BITFIELDS = 3;
    if (compression > BITFIELDS) return Refuse("compression " + std::to_string(compression));
    if (compression == RLE8 && bitCount != 8) return Refuse("RLE8 depth");
    if (compression == RLE4 && bitCount != 4) return Refuse("RLE4 depth");

    std::uint64_t tableOffset = 14 + std::uint64_t{headerSize};
    std::uint32_t masks[3] = {};
    if (compression == BITFIELDS) {
        if (bitCount != 16 && bitCount != 32) return Refuse("bit fields depth");
        // Offset 54 serves both layouts: right behind a 40-byte header, or inside a header of 52
        // bytes or more.
        std::uint64_t masksOffset = 14 + 40;
        if (headerSize < 52) tableOffset += 12;  // the masks follow a short header
        if (!reader.Has(masksOffset, 12)) return Refuse("masks past the end");
        for (int index = 0; index < 3; ++index)
            masks[index] = reader.DoubleWord(masksOffset + 4 * index);
    } else if (bitCount == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bitCount == 32) {
        masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);

    std::vector<platform::Pixel> table;
    if (bitCount <= 8) {
        // Zero means a full table, such as 16 entries at 4 bits. The count is capped before the
        // size check, so a claim of 300 colours at 8 bits needs only 256 entries in the file.
        std::uint64_t count = colorsUsed ? colorsUsed : 1u << bitCount;
        if (count > 1u << bitCount) count = 1u << bitCount;  // entries no pixel can name
        if (!reader.Has(tableOffset, count * colorEntrySize))
            return Refuse("colour table past the end");
        for (std::uint64_t index = 0; index < count; ++index) {
            const std::uint64_t at = tableOffset + index * colorEntrySize;
            // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is ignored.
            table.push_back(
                platform::MakePixel(reader.Byte(at + 2), reader.Byte(at + 1), reader.Byte(at)));
        }
    } else if (bitCount != 16 && bitCount != 24 && bitCount != 32) {
        return Refuse(std::to_string(bitCount) + " bits per pixel");
    }

    ReferenceImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.assign(static_cast<std::size_t>(width * height), 0);
    image.defined.assign(static_cast<std::size_t>(width * height),
                         compression == RGB || compression == BITFIELDS);
    bool badIndex = false;
    // Scan line `line` counts in file order; its row on screen depends on the direction.
    auto put = [&](std::int64_t x, std::int64_t line, platform::Pixel pixel) {
        // Run-length codes can run past the right edge or jump beyond the last line. Such pixels
        // are dropped here, since the row arithmetic below would otherwise write into another row
        // or outside the vectors.
        if (x < 0 || x >= width || line < 0 || line >= height) return;
        const std::int64_t row = topDown ? line : height - 1 - line;
        image.pixels[row * width + x] = pixel;
        image.defined[row * width + x] = true;
    };
    auto indexed = [&](std::uint32_t index) {
        // The bad index is only noted, because a lambda cannot return from DecodeBmp; the refusal
        // follows once all pixels are read. It counts even for a pixel that put would drop.
        if (index >= table.size()) {
            badIndex = true;
            return platform::Pixel{0};
        }
        return table[index];
    };

    if (compression == RGB || compression == BITFIELDS) {
        // Scan lines are padded to a multiple of 4 bytes: 3 pixels at 24 bits are 72 bits, and (72
        // + 31) / 32 * 4 gives 12 bytes.
        const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
        if (!reader.Has(bitsOffset, stride * height)) return Refuse("bits past the end");
        for (std::int64_t line = 0; line < height; ++line) {
            const std::uint64_t start = bitsOffset + line * stride;
            for (std::int64_t x = 0; x < width; ++x) {
                platform::Pixel pixel = 0;
                if (bitCount <= 8) {
                    const std::uint64_t bit = x * bitCount;
                    const BYTE byte = reader.Byte(start + bit / 8);
                    // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 gives shift 4
                    // and x = 1 gives shift 0, so byte 0xB0 holds indices 11 and 0.
                    const int shift = 8 - bitCount - static_cast<int>(bit % 8);
                    pixel = indexed((byte >> shift) & ((1u << bitCount) - 1));
                } else if (bitCount == 24) {
                    const std::uint64_t at = start + 3 * x;
                    pixel = platform::MakePixel(reader.Byte(at + 2), reader.Byte(at + 1),
                                                reader.Byte(at));
                } else {
                    const std::uint32_t value = bitCount == 16 ? reader.Word(start + 2 * x)
                                                               : reader.DoubleWord(start + 4 * x);
                    pixel =
                        platform::MakePixel(red.From(value), green.From(value), blue.From(value));
                }
                put(x, line, pixel);
            }
        }
    } else {
        std::uint64_t at = bitsOffset;
        std::int64_t x = 0;
        std::int64_t line = 0;
        const bool four = compression == RLE4;
        for (;;) {
            // Each round consumes at least these two bytes, so the loop ends even on a file that
            // lacks an end code.
            if (!reader.Has(at, 2)) return Refuse("run-length codes past the end");
            const BYTE count = reader.Byte(at);
            const BYTE code = reader.Byte(at + 1);
            at += 2;
            if (count > 0) {
                for (int index = 0; index < count; ++index) {
                    // A 4-bit run alternates the two halves of its code byte, high half first:
                    // count 3 with 0x5A gives 5, 10, 5.
                    const std::uint32_t value =
                        four ? (index % 2 == 0 ? code >> 4 : code & 0x0F) : code;
                    put(x++, line, indexed(value));
                }
            } else if (code == 0) {
                x = 0;
                ++line;
            } else if (code == 1) {
                break;
            } else if (code == 2) {
                if (!reader.Has(at, 2)) return Refuse("delta past the end");
                // A delta moves right and onward in file order without writing, so the pixels it
                // passes stay undefined.
                x += reader.Byte(at);
                line += reader.Byte(at + 1);
                at += 2;
            } else {
                std::uint64_t bytes = four ? (code + 1u) / 2 : code;
                if (!reader.Has(at, bytes)) return Refuse("literal run past the end");
                for (int index = 0; index < code; ++index) {
                    const BYTE byte = reader.Byte(at + (four ? index / 2 : index));
                    const std::uint32_t value =
                        four ? (index % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte;
                    put(x++, line, indexed(value));
                }
                // Literal runs are padded to an even length: 5 pixels at 4 bits take 3 bytes, and
                // the next code starts 4 bytes on.
                at += bytes + (bytes & 1);
            }
            // Once past the last line nothing more can be stored, so a missing end-of-bitmap code
            // is accepted here.
            if (line >= height) break;
        }
    }
    if (badIndex) return Refuse("a pixel names no colour-table entry");
    return {std::move(image), {}};
}

}  // namespace picture_test
