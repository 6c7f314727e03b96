// A real-world check: the files of a public BMP test suite, in good/, questionable/ and bad/, go
// through Load, MakePalette and Paint (the sanitizer build reports any read outside the block), and
// every good file that Dib accepts must draw what a plain reader of the format sees in it. The
// good files that Dib refuses, or draws differently for a reason of its own way of reading, are
// listed below with that reason; any other difference fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

#include "picture/dib.h"
#include "picture/dib_layout.h"
#include "tests/picture/reference_bmp.h"
#include "tests/picture/test_bitmaps.h"

namespace picture_test {
namespace {

namespace fs = std::filesystem;

fs::path CorpusDirectory() { return fs::path(GRELVIAN_SOURCE_DIR) / ".." / "shared" / "bmp"; }

// The files INDEX.tsv lists, relative to the corpus directory.
std::vector<std::string> IndexedFiles() {
    std::vector<std::string> files;
    std::ifstream index(CorpusDirectory() / "INDEX.tsv");
    std::string line;
    std::getline(index, line);  // column titles
    while (std::getline(index, line))
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos && tab > 0)
            files.push_back(line.substr(0, tab));
    return files;
}

Bytes ReadWhole(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(stream), {});
}

enum class Expected {
    Refused,
    // Drawn from the first byte after the colour table, not from bfOffBits; reason says what
    // lies between.
    DrawnFromAfterTheTable,
};

struct Exception {
    Expected outcome;
    const char* reason;
};

constexpr const char* MASKS_BEFORE_THE_BITS =
    "the 12 bytes of bit-field masks after the 40-byte header are not counted as table, so the "
    "bits are taken 12 bytes early";

// The good files that do not draw exactly what a plain reader sees, and why.
const std::map<std::string, Exception>& GoodExceptions() {
    static const std::map<std::string, Exception> exceptions = {
        {"good/pal8os2.bmp",
         {Expected::Refused, "a 12-byte core header, not the 40-byte information header"}},
        {"good/pal8topdown.bmp",
         {Expected::Refused,
          "a top-down picture (negative height); scan lines are read bottom-up"}},
        {"good/rgb16-565.bmp", {Expected::DrawnFromAfterTheTable, MASKS_BEFORE_THE_BITS}},
        {"good/rgb16-565pal.bmp", {Expected::DrawnFromAfterTheTable, MASKS_BEFORE_THE_BITS}},
        {"good/rgb16bfdef.bmp", {Expected::DrawnFromAfterTheTable, MASKS_BEFORE_THE_BITS}},
        {"good/rgb32bf.bmp", {Expected::DrawnFromAfterTheTable, MASKS_BEFORE_THE_BITS}},
        {"good/rgb32bfdef.bmp", {Expected::DrawnFromAfterTheTable, MASKS_BEFORE_THE_BITS}},
    };
    return exceptions;
}

// What one pass through the Dib operations gave.
struct Drawn {
    BOOL loaded = 0;
    bool accepted = false;
    std::string refusal;
    DWORD bitsOffset = 0;
    int paintResult = 0;
    std::optional<platform::Surface> surface;
};

// Load, MakePalette, Paint at its own size, stretched and in part, then everything released; no
// block, palette or context may stay behind.
Drawn RunThroughDib(const std::string& path, const Bytes& file) {
    Drawn drawn;
    const LiveCounts before = LiveCounts::Now();
    {
        Dib dib;
        drawn.loaded = dib.Load(path.c_str());
        if (drawn.loaded) {
            const std::span<const BYTE> packed(file.data() + 14, file.size() - 14);
            const platform::Result<picture::DibLayout> layout = picture::CheckDibLayout(packed);
            drawn.accepted = static_cast<bool>(layout);
            drawn.refusal = layout.Reason();
            if (layout) drawn.bitsOffset = layout->bitsOffset;
            const int width = layout ? layout->width : 64;
            const int height = layout ? layout->height : 64;

            const HPALETTE palette = dib.MakePalette();
            EXPECT_EQ(static_cast<bool>(palette) && !layout, false)
                << "a palette from a refused picture";
            {
                PaintTarget target(width, height);
                drawn.paintResult = dib.Paint(target.Context(), nullptr, nullptr, palette);
                drawn.surface = target.Surface();
                if (!layout) {
                    EXPECT_TRUE(target.Untouched());
                }
            }
            {
                PaintTarget target(40, 30);
                const RECT stretched = {3, 2, 37, 27};
                const RECT part = {static_cast<SHORT>(width / 4), static_cast<SHORT>(height / 4),
                                   static_cast<SHORT>(width / 2 + 1),
                                   static_cast<SHORT>(height / 2 + 1)};
                dib.Paint(target.Context(), &stretched, nullptr, palette);
                dib.Paint(target.Context(), nullptr, &part, HPALETTE());
                dib.Paint(target.Context(), &stretched, &part, palette);
            }
            if (palette) {
                EXPECT_EQ(DeleteObject(palette), TRUE);
            }
            EXPECT_EQ(dib.BlockPointer(), nullptr);
        }
    }
    EXPECT_EQ(LiveCounts::Now(), before);
    return drawn;
}

// The first pixel at which the drawing and the reference disagree, as text; empty when none.
std::string FirstDifference(const platform::Surface& surface, const ReferenceImage& reference) {
    for (int y = 0; y < reference.height; ++y) {
        for (int x = 0; x < reference.width; ++x) {
            if (!reference.DefinedAt(x, y) || surface.At(x, y) == reference.At(x, y)) continue;
            std::ostringstream text;
            text << "first wrong pixel at (" << x << ", " << y << "): drawn " << std::hex
                 << surface.At(x, y) << ", expected " << reference.At(x, y);
            return text.str();
        }
    }
    return {};
}

class BmpCorpus : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(CorpusDirectory() / "INDEX.tsv"))
            GTEST_SKIP() << "no BMP corpus at " << CorpusDirectory();
        files = IndexedFiles();
        ASSERT_FALSE(files.empty());
    }
    std::vector<std::string> files;
};

TEST_F(BmpCorpus, EveryFilePassesThroughWithoutAFault) {
    int accepted = 0;
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const fs::path path = CorpusDirectory() / name;
        const Bytes file = ReadWhole(path);
        const Drawn drawn = RunThroughDib(path.string(), file);
        EXPECT_EQ(drawn.loaded, file.size() > 14 ? 1 : 0);
        accepted += drawn.accepted;
    }
    EXPECT_GT(accepted, 0);
}

TEST_F(BmpCorpus, GoodFilesDrawWhatAPlainReaderSees) {
    std::ostringstream summary;
    int matched = 0;
    for (const std::string& name : files) {
        if (!name.starts_with("good/")) continue;
        SCOPED_TRACE(name);
        const fs::path path = CorpusDirectory() / name;
        const Bytes file = ReadWhole(path);
        const Drawn drawn = RunThroughDib(path.string(), file);
        ASSERT_EQ(drawn.loaded, 1);

        const auto exception = GoodExceptions().find(name);
        if (exception != GoodExceptions().end() && exception->second.outcome == Expected::Refused) {
            EXPECT_FALSE(drawn.accepted)
                << "now accepted; was refused for " << exception->second.reason;
            EXPECT_EQ(drawn.paintResult, 0);
            summary << "  " << name << ": refused, " << exception->second.reason << " (\""
                    << drawn.refusal << "\")\n";
            continue;
        }
        ASSERT_TRUE(drawn.accepted) << drawn.refusal;
        ASSERT_GT(drawn.paintResult, 0) << "accepted but the platform drew nothing";

        const DWORD fileBitsOffset = 14 + drawn.bitsOffset;
        const bool fromAfterTheTable =
            exception != GoodExceptions().end() &&
            exception->second.outcome == Expected::DrawnFromAfterTheTable;
        if (fromAfterTheTable) {
            // Check that this is what was drawn: the plain reader, told where Dib takes the bits.
            const ReferenceResult plain = DecodeBmp(file);
            ASSERT_TRUE(plain.image) << plain.refusal;
            EXPECT_FALSE(FirstDifference(*drawn.surface, *plain.image).empty())
                << "now draws what bfOffBits points at";
            summary << "  " << name << ": drawn from file byte " << fileBitsOffset
                    << ", not bfOffBits "
                    << (file[10] | file[11] << 8 | file[12] << 16 | file[13] << 24) << "; "
                    << exception->second.reason << "\n";
        }
        const ReferenceResult reference =
            DecodeBmp(file, fromAfterTheTable ? std::optional(fileBitsOffset) : std::nullopt);
        ASSERT_TRUE(reference.image) << reference.refusal;
        EXPECT_EQ(FirstDifference(*drawn.surface, *reference.image), "");
        matched += !fromAfterTheTable;
    }
    // Most of the suite's good files are plain Windows bitmaps of the kinds Dib reads.
    EXPECT_GE(matched, 18);
    std::cout << "Good files refused or drawn differently:\n" << summary.str();
}

}  // namespace
}  // namespace picture_test
