// The chunks of png_facts.h, put in by walking the file's chunks: every chunk is checked to lie
// within the bytes and the header to come first, so that a damaged file is refused rather than
// given more damage. Chunk CRCs are computed here (the PNG standard's CRC-32), without zlib.
#include "platform/raster/png_facts.h"

#include <array>
#include <cmath>
#include <string_view>

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Length, type and CRC around each chunk's data.
constexpr std::size_t CHUNK_OVERHEAD = 12;
// Lengths above this are invalid in a PNG file.
constexpr std::uint32_t LARGEST_CHUNK = 0x7FFFFFFF;
// Text keywords are at most 79 bytes; a text has no fixed limit, but ours are short.
constexpr std::size_t LARGEST_TEXT = 1000;
constexpr double METRES_PER_INCH = 0.0254;
// Far beyond any picture's, and well within the 31 bits of a resolution.
constexpr double LARGEST_SCALE = 1000;

std::uint32_t Crc(std::string_view type, std::span<const std::uint8_t> data) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> made{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto add = [&](std::uint8_t byte) { crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8); };
    for (const char c : type) add(static_cast<std::uint8_t>(c));
    for (const std::uint8_t byte : data) add(byte);
    return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t BigEndianAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

void PutChunk(Bytes& out, std::string_view type, std::span<const std::uint8_t> data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc(type, data));
}

Bytes TextData(std::string_view keyword, std::string_view text) {
    Bytes data(keyword.begin(), keyword.end());
    data.push_back(0);
    data.insert(data.end(), text.begin(), text.end());
    return data;
}

Status CheckText(const char* what, const std::string& text) {
    if (text.empty()) return Status::Failure(std::string("a PNG ") + what + " cannot be empty");
    if (text.size() > LARGEST_TEXT)
        return Status::Failure(std::string("a PNG ") + what + " this long is not kept");
    if (text.find('\0') != std::string::npos)
        return Status::Failure(std::string("a PNG ") + what + " cannot hold a NUL");
    return Status::Success();
}

// Whether a tEXt chunk's data has one of the keywords we write.
bool IsOurText(std::span<const std::uint8_t> data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    return text.starts_with(std::string_view("Software\0", 9)) ||
           text.starts_with(std::string_view("Title\0", 6));
}

}  // namespace

std::uint32_t PngPixelsPerMetre(double scale) {
    return static_cast<std::uint32_t>(
        std::lround(PNG_BASE_DOTS_PER_INCH * scale / METRES_PER_INCH));
}

Result<Bytes> WithPngFacts(std::span<const std::uint8_t> png, const PngFacts& facts) {
    if (const Status software = CheckText("Software text", facts.software); !software)
        return Result<Bytes>::Failure(software.Reason());
    if (const Status title = CheckText("Title text", facts.title); !title)
        return Result<Bytes>::Failure(title.Reason());
    if (!(facts.scale > 0 && facts.scale <= LARGEST_SCALE))
        return Result<Bytes>::Failure("a PNG cannot record a scale of " +
                                      std::to_string(facts.scale));
    if (png.size() < SIGNATURE.size() ||
        !std::equal(SIGNATURE.begin(), SIGNATURE.end(), png.begin()))
        return Result<Bytes>::Failure("not a PNG file: its signature is missing");

    // The chunks as they are, each as its type and data, checked before anything is written.
    struct Chunk {
        std::string_view type;
        std::span<const std::uint8_t> data;
        std::span<const std::uint8_t> whole;  // length, type, data and CRC, as they came
    };
    std::vector<Chunk> chunks;
    for (std::size_t at = SIGNATURE.size(); at < png.size();) {
        if (png.size() - at < CHUNK_OVERHEAD)
            return Result<Bytes>::Failure("the PNG file ends inside a chunk");
        const std::uint32_t length = BigEndianAt(png, at);
        if (length > LARGEST_CHUNK || length > png.size() - at - CHUNK_OVERHEAD)
            return Result<Bytes>::Failure("a PNG chunk runs past the end of the file");
        chunks.push_back({std::string_view(reinterpret_cast<const char*>(&png[at + 4]), 4),
                          png.subspan(at + 8, length), png.subspan(at, CHUNK_OVERHEAD + length)});
        at += CHUNK_OVERHEAD + length;
        if (chunks.back().type == "IEND") break;
    }
    if (chunks.empty() || chunks.front().type != "IHDR")
        return Result<Bytes>::Failure("the PNG file does not start with its header");
    if (chunks.back().type != "IEND") return Result<Bytes>::Failure("the PNG file has no end");

    bool hasColourSpace = false;
    for (const Chunk& chunk : chunks)
        hasColourSpace |= chunk.type == "sRGB" || chunk.type == "iCCP";

    Bytes out(SIGNATURE.begin(), SIGNATURE.end());
    out.reserve(png.size() + 128);
    out.insert(out.end(), chunks.front().whole.begin(), chunks.front().whole.end());
    if (!hasColourSpace) {
        // Rendering intent 0, perceptual, as libpng writes it.
        const std::uint8_t intent = 0;
        PutChunk(out, "sRGB", std::span(&intent, 1));
    }
    Bytes resolution;
    const std::uint32_t perMetre = PngPixelsPerMetre(facts.scale);
    PutBigEndian(resolution, perMetre);
    PutBigEndian(resolution, perMetre);
    resolution.push_back(1);  // the unit is the metre
    PutChunk(out, "pHYs", resolution);
    PutChunk(out, "tEXt", TextData("Software", facts.software));
    PutChunk(out, "tEXt", TextData("Title", facts.title));
    for (std::size_t index = 1; index < chunks.size(); ++index) {
        const Chunk& chunk = chunks[index];
        if (chunk.type == "pHYs" || (chunk.type == "tEXt" && IsOurText(chunk.data))) continue;
        out.insert(out.end(), chunk.whole.begin(), chunk.whole.end());
    }
    return Result<Bytes>::Success(std::move(out));
}

}  // namespace platform
