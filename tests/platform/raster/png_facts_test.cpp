// What a PNG records besides its pixels: sRGB, the resolution of its intended size and its texts,
// put into libpng's output and into files from other encoders, read back by a reader of the
// test's own; and damaged files and facts a PNG cannot hold, refused with a reason.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/raster/png.h"
#include "platform/raster/png_facts.h"
#include "tests/support/png_chunks.h"

namespace platform {
namespace {

using testing_png::Chunk;

// Checks the facts recorded in PNG files at the level of chunks, without decoding pixels.
// EncodePng supplies a real file, which ReadChunks splits up; the tests then inspect those chunks,
// or rebuild them into other files with WriteChunks and pass these to WithPngFacts. AsText and
// AsBytes convert between the byte vectors of the code under test and the strings of the chunk
// reader.
std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
std::vector<std::uint8_t> AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

// A 1 x 1 picture as libpng writes it, and its chunks.
std::vector<Chunk> EncodedChunks(double scale) {
    Surface surface(1, 1);
    const auto encoded =
        EncodePng(surface, {.software = "grelvian-test 1.0", .title = "one pixel", .scale = scale});
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(encoded) << encoded.Reason();
    // Output that cannot be split into chunks becomes an empty list, so callers must check the
    // size before they use the first or last chunk.
    return testing_png::ReadChunks(AsText(encoded.Value())).value_or(std::vector<Chunk>{});
}

TEST(PngFacts, AnEncodedPictureRecordsItsColourSpaceResolutionAndTexts) {
    // 96 per inch is 3779.5 per metre; a picture at scale 2 has twice the pixels in each inch.
    for (const auto& [scale, perMetre] :
         std::vector<std::pair<double, std::uint32_t>>{{1, 3780}, {2, 7559}, {1.5, 5669}}) {
        // Rounding has to come after scaling: at scale 2 the exact value is 7559.06, giving 7559,
        // while doubling the rounded 3780 would give 7560.
        const std::vector<Chunk> chunks = EncodedChunks(scale);
        ASSERT_FALSE(chunks.empty()) << "not a PNG of whole chunks with right CRCs";
        EXPECT_EQ(chunks.front().type, "IHDR");
        testing_png::Recorded recorded = testing_png::RecordedIn(chunks);
        EXPECT_EQ(recorded.srgbChunks, 1);
        EXPECT_EQ(recorded.physChunks, 1);
        EXPECT_EQ(recorded.xPerMetre, perMetre) << "scale " << scale;
        EXPECT_EQ(recorded.yPerMetre, perMetre) << "scale " << scale;
        // Unit 1 is the PNG code for pixels per metre; with 0 the two numbers would give only a
        // pixel shape.
        EXPECT_EQ(recorded.unit, 1);
        EXPECT_EQ(recorded.texts["Software"], "grelvian-test 1.0");
        EXPECT_EQ(recorded.texts["Title"], "one pixel");
        EXPECT_EQ(PngPixelsPerMetre(scale), perMetre);
    }
}

TEST(PngFacts, OtherEncodersFilesGainTheFactsAndKeepTheirOwn) {
    const std::vector<Chunk> encoded = EncodedChunks(1);
    ASSERT_GE(encoded.size(), 3u);
    const Chunk header = encoded.front();
    const Chunk end = encoded.back();
    std::vector<Chunk> pixels;
    for (const Chunk& chunk : encoded) {
        if (chunk.type == "IDAT") pixels.push_back(chunk);
    }
    ASSERT_FALSE(pixels.empty());
    // The lengths are spelled out here and below because the data holds NUL bytes, at which a
    // string made from a plain literal would end.
    const Chunk oldResolution{"pHYs", std::string("\0\0\x0B\x11\0\0\x0B\x11\x01", 9)};
    const Chunk oldSoftware{"tEXt", std::string("Software\0other 2", 16)};
    const Chunk comment{"tEXt", std::string("Comment\0kept", 12)};
    // PNG advises against an sRGB chunk beside an embedded ICC profile, so the case with this
    // chunk expects none to be added.
    const Chunk profile{"iCCP", std::string("p\0\0\x78\x9c\x03\0\0\0\0\x01", 11)};

    struct Case {
        const char* what;
        std::vector<Chunk> chunks;
        int srgbChunks;
        int textChunks;  // ours and the comment
    };
    // Text counts start from two, the new Software and Title. The last case reaches three: its
    // comment stays, while its old Software text is replaced and not counted twice.
    const std::vector<Case> cases{
        // Cairo's: no colour space at all.
        {"no colour space", {header, pixels.front(), end}, 1, 2},
        {"an ICC profile", {header, profile, pixels.front(), end}, 0, 2},
        {"a resolution and texts of its own",
         {header, oldResolution, oldSoftware, comment, pixels.front(), end},
         1,
         3},
    };
    for (const Case& c : cases) {
        const auto made = WithPngFacts(AsBytes(testing_png::WriteChunks(c.chunks)),
                                       {.software = "grelvian 1.0", .title = "t", .scale = 2});
        ASSERT_TRUE(made) << c.what << ": " << made.Reason();
        const auto chunks = testing_png::ReadChunks(AsText(made.Value()));
        ASSERT_TRUE(chunks) << c.what << ": the result is not a PNG of whole chunks";
        testing_png::Recorded recorded = testing_png::RecordedIn(*chunks);
        EXPECT_EQ(recorded.srgbChunks, c.srgbChunks) << c.what;
        EXPECT_EQ(recorded.physChunks, 1) << c.what;
        EXPECT_EQ(recorded.xPerMetre, 7559u) << c.what;
        EXPECT_EQ(recorded.texts["Software"], "grelvian 1.0") << c.what;
        EXPECT_EQ(recorded.textChunks, c.textChunks) << c.what;
        EXPECT_EQ(chunks->front().type, "IHDR") << c.what;
        EXPECT_EQ(chunks->back().type, "IEND") << c.what;
        // Every chunk of the original but those replaced, in their order.
        std::vector<std::string> kept;
        // Removes from the result what WithPngFacts may have added, leaving the chunks it had to
        // carry over. Type and data are joined so that both are compared, and the vector keeps
        // their order.
        for (const Chunk& chunk : *chunks) {
            if (chunk.type != "sRGB" && chunk.type != "pHYs" &&
                !(chunk.type == "tEXt" && chunk.data != comment.data))
                kept.push_back(chunk.type + chunk.data);
        }
        // For the last case both lists come to IHDR, the comment, IDAT and IEND.
        std::vector<std::string> expected;
        for (const Chunk& chunk : c.chunks) {
            if (chunk.type != "pHYs" && chunk.data != oldSoftware.data)
                expected.push_back(chunk.type + chunk.data);
        }
        EXPECT_EQ(kept, expected) << c.what;
    }
}

TEST(PngFacts, RefusesDamagedFilesAndFactsAPngCannotHold) {
    const std::vector<Chunk> encoded = EncodedChunks(1);
    ASSERT_GE(encoded.size(), 3u);
    // A valid file, so the cases that use it unchanged can fail only because of their facts.
    const std::string whole = testing_png::WriteChunks(encoded);
    const PngFacts facts{.software = "s", .title = "t"};
    struct Case {
        const char* what;
        std::string bytes;
        PngFacts facts;
        const char* reason;
    };
    // The cuts follow the chunk layout of length, type, data and CRC. Signature and IHDR take 8 +
    // 25 = 33 bytes, so 40 ends seven bytes into the next chunk. An IEND chunk has no data and
    // takes 12 bytes, so dropping those leaves whole chunks but no end. A text chunk separates
    // keyword and text with a NUL, so the text itself cannot hold one. NaN needs its own case
    // because every ordered comparison with it is false, and a test for scale <= 0 would miss it.
    const std::vector<Case> cases{
        {"empty", "", facts, "signature"},
        {"a BMP", "BM\x36\0\0\0\0\0\0\0", facts, "signature"},
        {"cut inside a chunk", whole.substr(0, 40), facts, "chunk"},
        {"a length past the end",
         whole.substr(0, 8) + "\x7F\xFF\xFF\xF0IHDR" + std::string(12, 'x'), facts, "past the end"},
        {"no header first", testing_png::WriteChunks({encoded.back()}), facts, "header"},
        {"no end", whole.substr(0, whole.size() - 12), facts, "no end"},
        {"an empty title", whole, {.software = "s", .title = ""}, "Title"},
        {"a NUL in the software", whole, {.software = std::string("a\0b", 3), .title = "t"}, "NUL"},
        {"scale 0", whole, {.software = "s", .title = "t", .scale = 0}, "scale"},
        {"a negative scale", whole, {.software = "s", .title = "t", .scale = -2}, "scale"},
        {"no number",
         whole,
         {.software = "s", .title = "t", .scale = std::numeric_limits<double>::quiet_NaN()},
         "scale"},
    };
    for (const Case& c : cases) {
        const auto made = WithPngFacts(AsBytes(c.bytes), c.facts);
        ASSERT_FALSE(made) << c.what;
        // Matching a word of the reason shows that the file was refused for the fault this case is
        // about and not for another one.
        EXPECT_NE(made.Reason().find(c.reason), std::string::npos)
            << c.what << ": " << made.Reason();
    }
}

}  // namespace
}  // namespace platform
