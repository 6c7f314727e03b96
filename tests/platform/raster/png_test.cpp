// PNG files: a round trip keeps every pixel, and a failed save leaves no partial file and no
// changed target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/raster/png.h"
#include "tests/support/scratch_directory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Saves, encodes and loads small surfaces in a scratch folder and then looks at what is on disk.
// Counting the folder's entries shows whether a save left a temporary file behind, and reading a
// file's raw bytes shows whether a target was changed. The failure cases also check that the
// reason names the step that failed.
const PngFacts FACTS{.software = "png-test", .title = "a test picture"};

class PngTest : public testing::Test {
protected:
    // Counts every entry directly in the folder, directories included, so the expected numbers
    // below must allow for those a test makes itself.
    int FileCount() const {
        return static_cast<int>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as
    // empty.
    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    const ScratchDirectory scratch{"grelvian-png-test"};
    // Refers into scratch, which must stay declared above it because members are initialised in
    // order of declaration.
    const fs::path& folder = scratch.Path();
};

TEST_F(PngTest, RoundTripKeepsEveryPixelAndReplacesTheTarget) {
    Surface surface(3, 2);
    // Pure red, green and blue show swapped channels, and the last colour has three different
    // ones. Index 4 lands at column 4 % 3 = 1, row 4 / 3 = 1.
    const Pixel colors[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
    for (int i = 0; i < 6; ++i) surface.Plot(i % 3, i / 3, colors[i], surface.Bounds());
    const std::string path = (folder / "shot.png").string();
    // The unnamed stream closes at the end of this statement, so the old content is on disk before
    // the save replaces it.
    std::ofstream(path) << "an older file";

    const Status saved = SavePng(surface, path, FACTS);
    ASSERT_TRUE(saved) << saved.Reason();
    EXPECT_EQ(FileCount(), 1);  // no temporary left beside it
    const Result<Surface> loaded = LoadPng(path);
    ASSERT_TRUE(loaded) << loaded.Reason();
    ASSERT_EQ(loaded.Value().Width(), 3);
    ASSERT_EQ(loaded.Value().Height(), 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(loaded.Value().At(i % 3, i / 3), colors[i]) << i;
}

TEST_F(PngTest, EncodingGivesTheBytesOfTheSavedFile) {
    Surface surface(4, 3);
    surface.Plot(1, 2, 0xABCDEF, surface.Bounds());
    const std::string path = (folder / "saved.png").string();
    ASSERT_TRUE(SavePng(surface, path, FACTS));
    const Result<std::vector<std::uint8_t>> encoded = EncodePng(surface, FACTS);
    ASSERT_TRUE(encoded) << encoded.Reason();
    // Equal bytes from two separate encodings also mean that nothing that varies between runs,
    // such as the time, may go into the file.
    EXPECT_EQ(std::string(encoded.Value().begin(), encoded.Value().end()), Contents(path));
    EXPECT_FALSE(EncodePng(Surface(3, 0), FACTS));
}

TEST_F(PngTest, FailedSavesLeaveNothingBehind) {
    // A target that is a directory: the picture is written, but cannot take the target's place.
    const fs::path directory = folder / "taken.png";
    fs::create_directory(directory);
    const Status overDirectory = SavePng(Surface(2, 2), directory.string(), FACTS);
    EXPECT_FALSE(overDirectory);
    EXPECT_NE(overDirectory.Reason().find("rename"), std::string::npos) << overDirectory.Reason();
    EXPECT_TRUE(fs::is_directory(directory));
    // The one entry is the directory itself, so the temporary picture has been removed.
    EXPECT_EQ(FileCount(), 1);

    // An empty surface: refused before anything is written; the old target is untouched.
    const fs::path existing = folder / "old.png";
    std::ofstream(existing) << "keep me";
    EXPECT_FALSE(SavePng(Surface(0, 3), existing.string(), FACTS));
    EXPECT_EQ(Contents(existing), "keep me");
    // The directory and the old picture, with nothing added by the refused save.
    EXPECT_EQ(FileCount(), 2);

    // A folder that does not exist.
    const Status nowhere = SavePng(Surface(1, 1), (folder / "missing" / "x.png").string(), FACTS);
    EXPECT_FALSE(nowhere);
    // Here the save already fails at making its temporary file, before any rename is tried.
    EXPECT_NE(nowhere.Reason().find("temporary"), std::string::npos) << nowhere.Reason();
}

TEST_F(PngTest, LoadingSomethingElseFailsWithAReason) {
    const fs::path text = folder / "not.png";
    std::ofstream(text) << "this is not a picture";
    // One file exists but has the wrong content, the other cannot be opened; both must come back
    // as a failed result with a reason.
    for (const fs::path& path : {text, folder / "absent.png"}) {
        const Result<Surface> loaded = LoadPng(path.string());
        EXPECT_FALSE(loaded) << path;
        EXPECT_FALSE(loaded.Reason().empty()) << path;
    }
}

}  // namespace
}  // namespace platform
