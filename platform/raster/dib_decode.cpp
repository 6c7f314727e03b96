// Pixel decoding for DIBs (dib_decode.h). The 8-bit path, which the background picture takes, is a
// table lookup per pixel with the table built once per picture; the rest favour plainness.
#include "platform/raster/dib_decode.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

std::uint32_t ReadLittle(const std::uint8_t* bytes, int size) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, static_cast<std::size_t>(size));
    return value;
}

Pixel FromMasks(const DibFormat& format, std::uint32_t value) {
    return MakePixel(format.masks[0].Extract(value), format.masks[1].Extract(value),
                     format.masks[2].Extract(value));
}

}  // namespace

void DecodeColumns(const DibFormat& format, const std::uint8_t* scan, int first, int count,
                   Pixel* out) {
    const auto& colors = format.colors;
    switch (format.bitCount) {
    case 1:
        for (int i = 0; i < count; ++i) {
            const int x = first + i;
            out[i] = colors[(scan[x >> 3] >> (7 - (x & 7))) & 1];  // leftmost pixel in the high bit
        }
        break;
    case 4:
        for (int i = 0; i < count; ++i) {
            const int x = first + i;
            const std::uint8_t pair = scan[x >> 1];
            out[i] = colors[(x & 1) == 0 ? pair >> 4 : pair & 0x0F];  // leftmost in the high nibble
        }
        break;
    case 8: {
        const std::uint8_t* indices = scan + first;
        for (int i = 0; i < count; ++i) out[i] = colors[indices[i]];
        break;
    }
    case 16:
        for (int i = 0; i < count; ++i)
            out[i] = FromMasks(format, ReadLittle(scan + 2 * (first + i), 2));
        break;
    case 24:
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* bgr = scan + 3 * static_cast<std::size_t>(first + i);
            out[i] = MakePixel(bgr[2], bgr[1], bgr[0]);
        }
        break;
    case 32:
        if (format.plainXrgb) {
            for (int i = 0; i < count; ++i)
                out[i] = ReadLittle(scan + 4 * static_cast<std::size_t>(first + i), 4) & 0x00FFFFFF;
        } else {
            for (int i = 0; i < count; ++i)
                out[i] = FromMasks(format,
                                   ReadLittle(scan + 4 * static_cast<std::size_t>(first + i), 4));
        }
        break;
    default: break;  // ReadDibFormat admits no other bit count
    }
}

namespace {

// The compressed stream as a bounded byte reader.
class RleReader {
public:
    RleReader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    std::size_t Left() const { return size - position; }
    bool Take(std::size_t count, const std::uint8_t*& bytes) {
        if (count > Left()) return false;
        bytes = data + position;
        position += count;
        return true;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

class RleCanvas {
public:
    explicit RleCanvas(const DibFormat& format) : format(format) {
        picture.width = format.width;
        picture.height = format.height;
        const std::size_t area = static_cast<std::size_t>(format.width) * format.height;
        picture.pixels.assign(area, 0);
        picture.written.assign(area, 0);
    }
    bool Done() const { return scan >= format.height; }
    // Every column past the right edge draws nothing until the line ends, so x stops at the edge
    // and no number of runs or deltas can carry it further.
    void Put(std::uint8_t index) {
        if (x >= format.width || Done()) return;
        const std::size_t at = picture.IndexOf(format.RowOfScan(scan), x);
        picture.pixels[at] = format.colors[index];
        picture.written[at] = 1;
        ++x;
    }
    void EndLine() { x = 0, ++scan; }
    void Move(int right, int up) { x = std::min(x + right, format.width), scan += up; }
    DecodedPicture Take() { return std::move(picture); }

private:
    const DibFormat& format;
    DecodedPicture picture;
    int x = 0;
    int scan = 0;  // counts from the bottom row, the first in the data
};

}  // namespace

DecodedPicture DecodeRle(const DibFormat& format, const std::uint8_t* data) {
    const bool nibbles = format.encoding == DibEncoding::Rle4;
    RleCanvas canvas(format);
    RleReader reader(data, format.compressedSize);
    const std::uint8_t* pair;
    while (!canvas.Done() && reader.Take(2, pair)) {
        const int count = pair[0];
        const std::uint8_t value = pair[1];
        if (count > 0) {  // a run of one index, or of two alternating nibbles
            for (int i = 0; i < count; ++i) {
                canvas.Put(nibbles ? ((i & 1) == 0 ? value >> 4 : value & 0x0F) : value);
            }
            continue;
        }
        if (value == 0) {
            canvas.EndLine();
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            const std::uint8_t* delta;
            if (!reader.Take(2, delta)) break;
            canvas.Move(delta[0], delta[1]);
        } else {
            // Literal indices, padded to a whole 16-bit word (a missing pad at the very end of
            // the data is forgiven).
            const std::size_t bytes = nibbles ? (value + 1u) / 2 : value;
            const std::uint8_t* literal;
            if (!reader.Take(bytes, literal)) break;
            const std::uint8_t* pad;
            if ((bytes & 1) != 0) reader.Take(1, pad);
            for (int i = 0; i < value; ++i) {
                canvas.Put(nibbles ? ((i & 1) == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 0x0F)
                                   : literal[i]);
            }
        }
    }
    return canvas.Take();
}

}  // namespace platform
