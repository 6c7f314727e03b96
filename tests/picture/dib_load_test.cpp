// Dib's block and its states: loading a file into a new block, reading it in pieces, what a failed
// load leaves behind, and the lock discipline of Lock, Unlock and Free. The test main turns on the
// memory mode in which an unlocked block moves at its next lock, so a pointer kept past an unlock
// reads freed memory.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "picture/dib.h"
#include "tests/picture/read_recorder.h"
#include "tests/picture/test_bitmaps.h"

namespace picture_test {
namespace {

Bytes Pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t index = 0; index < size; ++index)
        bytes[index] = static_cast<BYTE>((index * 131 + index / 251) & 0xFF);
    return bytes;
}

// The block's bytes, read while locked.
Bytes BlockContents(Dib& dib) {
    if (!dib.Lock()) return {};
    const DWORD size = GlobalSize(dib.BlockHandle());
    Bytes bytes(dib.BlockPointer(), dib.BlockPointer() + size);
    dib.Unlock();
    return bytes;
}

int OpenDescriptorCount() {
    int count = 0;
    if (DIR* directory = opendir("/proc/self/fd")) {
        while (readdir(directory)) ++count;
        closedir(directory);
    }
    return count;
}

// Loaded but not locked: a lock of the block's own now would be its only one.
bool HoldsUnlockedBlock(const Dib& dib) {
    if (!dib.BlockHandle() || dib.BlockPointer()) return false;
    if (!GlobalLock(dib.BlockHandle())) return false;
    return GlobalUnlock(dib.BlockHandle()) == 0;
}

bool IsEmpty(const Dib& dib) { return !dib.BlockHandle() && !dib.BlockPointer(); }

TEST(DibLoad, ReadsEverythingAfterTheFileHeaderIntoTheBlock) {
    const Bytes file = Pattern(14 + 300);
    TemporaryFile temporary(file);
    Dib dib;
    ASSERT_EQ(dib.Load(temporary.Path()), 1);
    EXPECT_TRUE(HoldsUnlockedBlock(dib));
    EXPECT_EQ(BlockContents(dib), Bytes(file.begin() + 14, file.end()));
}

// 65,537 bytes come in pieces of 32,768, 32,768 and 1, each right behind the one before: the
// third lands 65,536 bytes into the block, past any 16-bit offset.
TEST(DibLoad, ReadsALargeFileInPiecesOf32768Bytes) {
    const Bytes file = Pattern(14 + 65537);
    TemporaryFile temporary(file);
    Dib dib;
    std::vector<RecordedRead> reads;
    {
        ReadRecorder recorder;
        ASSERT_EQ(dib.Load(temporary.Path()), 1);
        reads = recorder.Reads();
    }
    ASSERT_EQ(reads.size(), 4u);
    EXPECT_EQ(reads[0].count, 14u);
    EXPECT_EQ(reads[1].count, 32768u);
    EXPECT_EQ(reads[2].count, 32768u);
    EXPECT_EQ(reads[3].count, 1u);
    const auto* first = static_cast<const BYTE*>(reads[1].destination);
    EXPECT_EQ(static_cast<const BYTE*>(reads[2].destination), first + 32768);
    EXPECT_EQ(static_cast<const BYTE*>(reads[3].destination), first + 65536);

    const Bytes block = BlockContents(dib);
    ASSERT_EQ(block.size(), 65537u);
    EXPECT_EQ(block, Bytes(file.begin() + 14, file.end()));
    EXPECT_EQ(block[65536], file[14 + 65536]);
}

TEST(DibLoad, LoadsAFileThatIsNoBitmapAtAll) {
    const char text[] = "This is a plain text file and no picture of any kind.";
    TemporaryFile temporary(std::span(reinterpret_cast<const BYTE*>(text), sizeof text - 1));
    Dib dib;
    EXPECT_EQ(dib.Load(temporary.Path()), 1);
    EXPECT_EQ(GlobalSize(dib.BlockHandle()), sizeof text - 1 - 14);
}

struct FailedLoad {
    const char* name;
    std::size_t fileSize;  // 0: no such file
    std::optional<ReadFault> fault;
};
void PrintTo(const FailedLoad& row, std::ostream* stream) { *stream << row.name; }

class DibFailedLoad : public testing::TestWithParam<FailedLoad> {};

// A load that fails leaves the Dib empty, even when it held a picture before, closes the file and
// keeps no block.
TEST_P(DibFailedLoad, LeavesTheDibEmptyAndTheFileClosed) {
    const FailedLoad& failure = GetParam();
    const Bytes earlier = Pattern(14 + 64);
    TemporaryFile earlierFile(earlier);
    Dib dib;
    ASSERT_EQ(dib.Load(earlierFile.Path()), 1);

    const LiveCounts before = LiveCounts::Now();
    const int descriptors = OpenDescriptorCount();
    std::optional<TemporaryFile> file;
    std::string path = std::string(earlierFile.Path()) + ".missing";
    if (failure.fileSize > 0) {
        file.emplace(Pattern(failure.fileSize));
        path = file->Path();
    }
    {
        ReadRecorder recorder(failure.fault);
        EXPECT_EQ(dib.Load(path.c_str()), 0);
    }
    EXPECT_TRUE(IsEmpty(dib));
    LiveCounts expected = before;
    --expected.globalBlocks;  // the earlier picture's
    EXPECT_EQ(LiveCounts::Now(), expected);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DibFailedLoad,
    testing::Values(FailedLoad{"UnopenablePath", 0, std::nullopt},
                    FailedLoad{"ShorterThanTheFileHeader", 13, std::nullopt},
                    FailedLoad{"OnlyTheFileHeader", 14, std::nullopt},
                    FailedLoad{"HeaderReadFails", 100, ReadFault{0, ReadFault::Kind::Error, 0}},
                    FailedLoad{"FirstPieceFails", 100, ReadFault{1, ReadFault::Kind::Error, 0}},
                    FailedLoad{"FirstPieceComesShort", 100,
                               ReadFault{1, ReadFault::Kind::EndOfFile, 50}},
                    FailedLoad{"SecondPieceComesShort", 14 + 40000,
                               ReadFault{2, ReadFault::Kind::EndOfFile, 100}},
                    FailedLoad{"LastPieceFindsTheEnd", 14 + 32769,
                               ReadFault{2, ReadFault::Kind::EndOfFile, 0}}),
    [](const testing::TestParamInfo<FailedLoad>& info) { return info.param.name; });

// Operations on a Dib, and the result each gives.
enum class Operation { Lock, Unlock, Free };
struct Step {
    Operation operation;
    BOOL result;
};
enum class Ending { Empty, Loaded, Locked };
struct StateCase {
    const char* name;
    bool loadedFirst;
    std::vector<Step> steps;
    Ending ending;
};
void PrintTo(const StateCase& row, std::ostream* stream) { *stream << row.name; }

class DibStates : public testing::TestWithParam<StateCase> {};

TEST_P(DibStates, GiveTheResultsAndEndInTheState) {
    const StateCase& state = GetParam();
    TemporaryFile file(Pattern(14 + 64));
    Dib dib;
    if (state.loadedFirst) {
        ASSERT_EQ(dib.Load(file.Path()), 1);
    }
    const int blocks = LiveCounts::Now().globalBlocks;
    int freed = 0;
    for (const Step& step : state.steps) {
        switch (step.operation) {
        case Operation::Lock: EXPECT_EQ(dib.Lock(), step.result) << "Lock"; break;
        case Operation::Unlock: EXPECT_EQ(dib.Unlock(), step.result) << "Unlock"; break;
        case Operation::Free:
            EXPECT_EQ(dib.Free(), step.result) << "Free";
            freed += step.result;
            break;
        }
    }
    switch (state.ending) {
    case Ending::Empty: EXPECT_TRUE(IsEmpty(dib)); break;
    case Ending::Loaded: EXPECT_TRUE(HoldsUnlockedBlock(dib)); break;
    case Ending::Locked:
        ASSERT_NE(dib.BlockPointer(), nullptr);
        EXPECT_EQ(dib.BlockPointer(), GlobalLock(dib.BlockHandle()))
            << "the address stays put while locked";
        GlobalUnlock(dib.BlockHandle());
        break;
    }
    EXPECT_EQ(LiveCounts::Now().globalBlocks, blocks - freed);
}

using enum Operation;
INSTANTIATE_TEST_SUITE_P(
    Cases, DibStates,
    testing::Values(
        StateCase{"LockOnEmpty", false, {{Lock, 0}}, Ending::Empty},
        StateCase{"UnlockOnEmpty", false, {{Unlock, 1}}, Ending::Empty},
        StateCase{"FreeOnEmpty", false, {{Free, 0}}, Ending::Empty},
        StateCase{"UnlockWhenNotLocked", true, {{Unlock, 1}}, Ending::Loaded},
        StateCase{"Lock", true, {{Lock, 1}}, Ending::Locked},
        StateCase{"LockTwiceUnlockOnce", true, {{Lock, 1}, {Lock, 1}, {Unlock, 1}}, Ending::Loaded},
        StateCase{"FreeTwice", true, {{Free, 1}, {Free, 0}}, Ending::Empty},
        StateCase{"FreeWhileLocked", true, {{Lock, 1}, {Free, 1}}, Ending::Empty},
        StateCase{"LockAfterFree", true, {{Free, 1}, {Lock, 0}}, Ending::Empty}),
    [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

// Unlock answers for the platform's count: a lock someone else holds keeps the block pinned.
TEST(DibStates, UnlockReportsALockThatRemains) {
    TemporaryFile file(Pattern(14 + 64));
    Dib dib;
    ASSERT_EQ(dib.Load(file.Path()), 1);
    ASSERT_EQ(dib.Lock(), 1);
    ASSERT_NE(GlobalLock(dib.BlockHandle()), nullptr);
    EXPECT_EQ(dib.Unlock(), 0);
    EXPECT_EQ(dib.BlockPointer(), nullptr);
    EXPECT_EQ(GlobalUnlock(dib.BlockHandle()), 0);
}

TEST(DibStates, DestructorReleasesTheBlock) {
    TemporaryFile file(Pattern(14 + 64));
    const int blocks = LiveCounts::Now().globalBlocks;
    {
        Dib dib;
        ASSERT_EQ(dib.Load(file.Path()), 1);
        EXPECT_EQ(LiveCounts::Now().globalBlocks, blocks + 1);
    }
    EXPECT_EQ(LiveCounts::Now().globalBlocks, blocks);
}

}  // namespace
}  // namespace picture_test
