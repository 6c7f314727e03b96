// The chunks of a PNG file as a plain reader sees them, for tests of what a picture records
// besides its pixels (colour space, resolution, texts), and a writer of chunks for hand-made
// files. A reader of its own, sharing nothing with the code under test; CRCs are checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_png {

struct Chunk {
    std::string type;  // "IHDR", "tEXt"...
    std::string data;
};

// Nothing for bytes that are not a PNG signature and whole chunks with right CRCs.
std::optional<std::vector<Chunk>> ReadChunks(std::string_view bytes);
std::optional<std::vector<Chunk>> ReadChunkFile(const std::filesystem::path& path);
// The signature and the chunks, each with its CRC.
std::string WriteChunks(const std::vector<Chunk>& chunks);

// What the chunks record, as a test compares it.
struct Recorded {
    int srgbChunks = 0;
    int physChunks = 0;
    std::uint32_t xPerMetre = 0;  // of the last pHYs
    std::uint32_t yPerMetre = 0;
    int unit = -1;                             // 1 for the metre
    std::map<std::string, std::string> texts;  // tEXt keyword -> text; the last of each
    int textChunks = 0;
};
Recorded RecordedIn(const std::vector<Chunk>& chunks);

}  // namespace testing_png
