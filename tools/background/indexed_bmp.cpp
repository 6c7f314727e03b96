// The file is assembled in memory and written in one go, so that a failed write leaves no
// half-written picture under the final name for long: it goes to a temporary name and is renamed.
#include "indexed_bmp.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace background {
namespace {

// Both sizes go into the offset of the pixel data, so they must match the bytes that
// WriteIndexedBmp puts out for each header.
constexpr std::uint32_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t INFORMATION_HEADER_SIZE = 40;
// 2835 pixels per metre is 72 dots per inch.
constexpr std::int32_t PIXELS_PER_METRE = 2835;

// Shifting puts the low byte first whatever the machine's own byte order: 0x1234 becomes 34 12.
void PutWord(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low half goes first, so 0x12345678 comes out as 78 56 34 12.
void PutDoubleWord(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    PutWord(bytes, static_cast<std::uint16_t>(value));
    PutWord(bytes, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

bool WriteIndexedBmp(const std::string& path, int width, int height,
                     const std::array<Color, TONE_COUNT>& palette,
                     const std::vector<std::uint8_t>& indices, std::string& error) {
    // Rounds the row length up to a multiple of four: a width of 622 gives 625 / 4 * 4 = 624,
    // while 624 stays 624.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) + 3) / 4 * 4;
    const std::uint32_t tableSize = 4 * TONE_COUNT;
    // With 256 colours of four bytes each this is 14 + 40 + 1024 = 1078, the position of the first
    // pixel byte.
    const std::uint32_t bitsOffset = FILE_HEADER_SIZE + INFORMATION_HEADER_SIZE + tableSize;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);

    std::vector<std::uint8_t> bytes;
    bytes.reserve(bitsOffset + imageSize);
    PutWord(bytes, 0x4D42);  // "BM"
    PutDoubleWord(bytes, bitsOffset + imageSize);
    PutWord(bytes, 0);
    PutWord(bytes, 0);
    PutDoubleWord(bytes, bitsOffset);

    PutDoubleWord(bytes, INFORMATION_HEADER_SIZE);
    PutDoubleWord(bytes, static_cast<std::uint32_t>(width));
    // A positive height tells readers that the rows are stored bottom-up, which the row loop below
    // has to match.
    PutDoubleWord(bytes, static_cast<std::uint32_t>(height));
    PutWord(bytes, 1);        // planes
    PutWord(bytes, 8);        // bits per pixel
    PutDoubleWord(bytes, 0);  // uncompressed
    PutDoubleWord(bytes, imageSize);
    PutDoubleWord(bytes, PIXELS_PER_METRE);
    PutDoubleWord(bytes, PIXELS_PER_METRE);
    PutDoubleWord(bytes, TONE_COUNT);  // colours used
    PutDoubleWord(bytes, 0);           // all of them important

    // Table entries are stored blue, green, red and a reserved zero byte, the reverse of the usual
    // colour order. Their order is the palette's, since each pixel is an index into it.
    for (const Color& color : palette) {
        bytes.push_back(color.blue);
        bytes.push_back(color.green);
        bytes.push_back(color.red);
        bytes.push_back(0);
    }
    // The last row of indices is written first. Each row is then filled with zeros up to the
    // stride, two bytes for a width of 622.
    for (int row = height - 1; row >= 0; --row) {
        const std::uint8_t* line = indices.data() + static_cast<std::size_t>(row) * width;
        bytes.insert(bytes.end(), line, line + width);
        bytes.resize(bytes.size() + (stride - width), 0);
    }

    // The suffix keeps the temporary file in the same folder as the final one, so the rename
    // doesn't have to cross file systems.
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write, and the result counts: buffered bytes may reach
    // the disk only here, so a full disk can show up as a failed close.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + temporary;
        std::remove(temporary.c_str());
        return false;
    }
    // Only a complete, closed file gets this far. If the rename fails, the temporary file is
    // removed and the reason is returned in error.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace background
