// The PNG chunk reader and writer of png_chunks.h.
#include "tests/support/png_chunks.h"

#include <array>
#include <fstream>
#include <iterator>

namespace testing_png {
namespace {

constexpr std::string_view SIGNATURE("\x89PNG\r\n\x1A\n", 8);

// The CRC-32 that PNG uses, worked out bit by bit without a table. It starts from all ones and is
// inverted at the end, so no bytes at all give 0.
std::uint32_t Crc(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0x89 would widen to 0xFFFFFF89 and disturb the
        // upper bits without this cast.
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// The caller makes sure that four bytes follow at; nothing is checked here. The bytes 00 00 01 02
// give 258.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + index]);
    return value;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

}  // namespace

std::optional<std::vector<Chunk>> ReadChunks(std::string_view bytes) {
    if (!bytes.starts_with(SIGNATURE)) return std::nullopt;
    std::vector<Chunk> chunks;
    for (std::size_t at = SIGNATURE.size(); at < bytes.size();) {
        // Length, type and CRC take 12 bytes, the size of a chunk without data. Past this check
        // the subtraction below cannot wrap.
        if (bytes.size() - at < 12) return std::nullopt;
        const std::uint32_t length = BigEndian(bytes, at);
        // Compared with what is left instead of added to at, so a huge length cannot overflow:
        // with 20 bytes left, at most 8 may be data.
        if (length > bytes.size() - at - 12) return std::nullopt;
        const std::string_view typeAndData = bytes.substr(at + 4, 4 + length);
        // The CRC covers type and data but not the length in front.
        if (Crc(typeAndData) != BigEndian(bytes, at + 8 + length)) return std::nullopt;
        chunks.push_back(
            {std::string(typeAndData.substr(0, 4)), std::string(typeAndData.substr(4))});
        at += 12 + length;
    }
    // A signature with nothing after it gives an empty list, not nullopt.
    return chunks;
}

std::optional<std::vector<Chunk>> ReadChunkFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    return ReadChunks(bytes);
}

std::string WriteChunks(const std::vector<Chunk>& chunks) {
    std::string out(SIGNATURE);
    for (const Chunk& chunk : chunks) {
        PutBigEndian(out, static_cast<std::uint32_t>(chunk.data.size()));
        // The type is written as it stands, so it needs exactly four characters for ReadChunks to
        // split the chunk rightly.
        const std::string typeAndData = chunk.type + chunk.data;
        out += typeAndData;
        PutBigEndian(out, Crc(typeAndData));
    }
    return out;
}

Recorded RecordedIn(const std::vector<Chunk>& chunks) {
    Recorded recorded;
    for (const Chunk& chunk : chunks) {
        if (chunk.type == "sRGB") ++recorded.srgbChunks;
        // Four bytes across, four down and one for the unit; a pHYs of another size is not
        // counted.
        if (chunk.type == "pHYs" && chunk.data.size() == 9) {
            ++recorded.physChunks;
            recorded.xPerMetre = BigEndian(chunk.data, 0);
            recorded.yPerMetre = BigEndian(chunk.data, 4);
            recorded.unit = static_cast<std::uint8_t>(chunk.data[8]);
        }
        if (chunk.type == "tEXt") {
            ++recorded.textChunks;
            const std::size_t nul = chunk.data.find('\0');
            // The first zero byte ends the keyword. A tEXt without one is counted but adds no
            // text.
            if (nul != std::string::npos)
                recorded.texts[chunk.data.substr(0, nul)] = chunk.data.substr(nul + 1);
        }
    }
    return recorded;
}

}  // namespace testing_png
