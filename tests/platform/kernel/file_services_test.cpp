// _lopen, _lread, _llseek and _lclose on real files: the calls the picture loader makes, their
// failures, and handles that are stale or made up.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "classic/kernel.h"
#include "kernel_test_files.h"
#include "platform/kernel/path_translation.h"

namespace {

using FileServices = KernelFileTest;

// _lread returns an unsigned count, so its failure value is HFILE_ERROR converted to UINT.
// Comparing with the converted constant keeps both sides of the same type.
constexpr UINT READ_FAILED = static_cast<UINT>(HFILE_ERROR);

TEST_F(FileServices, ReadsAFileTheWayThePictureLoaderDoes) {
    std::string content(14 + 70000, '\0');
    // Multiplying by 7, which is odd, runs through all 256 byte values before repeating. Data read
    // from an offset that is wrong by fewer than 256 bytes therefore compares unequal.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    const std::string path = Write("bkgnd.bmp", content);

    HFILE file = _lopen(platform::ClassicPathFromPosix(path).value().c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    std::array<char, 14> header{};
    EXPECT_EQ(_lread(file, header.data(), 14), 14);
    EXPECT_EQ(std::string(header.data(), 14), content.substr(0, 14));
    // Seeking to the end returns the new position, which is the file's size. The next seek goes
    // back to just behind the 14 header bytes, where the pixel data is to be read from.
    EXPECT_EQ(_llseek(file, 0, FILE_END), static_cast<LONG>(content.size()));
    EXPECT_EQ(_llseek(file, 14, FILE_BEGIN), 14);

    std::vector<char> rest(content.size() - 14);
    std::size_t done = 0;
    // The 70000 bytes arrive as 32768, 32768 and 4464. Each read continues where the last one
    // stopped, without a seek in between.
    while (done < rest.size()) {
        const UINT piece = static_cast<UINT>(std::min<std::size_t>(rest.size() - done, 32768));
        EXPECT_EQ(_lread(file, rest.data() + done, piece), piece);
        done += piece;
    }
    EXPECT_EQ(std::string(rest.begin(), rest.end()), content.substr(14));
    // The end of the file is a count of 0, distinct from READ_FAILED.
    EXPECT_EQ(_lread(file, rest.data(), 100), 0) << "at the end of the file";
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(FileServices, ShortReadsAndRelativeSeeks) {
    const std::string path = Write("data", "0123456789");
    HFILE file = _lopen(path.c_str(), OF_READ);  // a POSIX path is taken as well
    ASSERT_NE(file, HFILE_ERROR);
    char buffer[16] = {};
    EXPECT_EQ(_llseek(file, 4, FILE_BEGIN), 4);
    // Relative to position 4, so 4 + 2 = 6. The 16-byte read that follows gets the four bytes left
    // and moves the position to 10.
    EXPECT_EQ(_llseek(file, 2, FILE_CURRENT), 6);
    EXPECT_EQ(_lread(file, buffer, 16), 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    // 10 - 3 = 7. The empty read after it must not move the position, which the '7' read next
    // confirms.
    EXPECT_EQ(_llseek(file, -3, FILE_END), 7);
    EXPECT_EQ(_lread(file, buffer, 0), 0);
    EXPECT_EQ(_lread(file, buffer, 1), 1);
    EXPECT_EQ(buffer[0], '7');
    EXPECT_EQ(_llseek(file, 100, FILE_BEGIN), 100) << "past the end is allowed, as on POSIX";
    // A position past the end reads as the end of the file, not as a failure.
    EXPECT_EQ(_lread(file, buffer, 1), 0);
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(FileServices, SeekErrorsAreNegativeAndLeaveThePosition) {
    const std::string path = Write("data", "0123456789");
    HFILE file = _lopen(path.c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    // Position 3 is the mark: after three refused seeks the next byte read must still be '3'.
    EXPECT_EQ(_llseek(file, 3, FILE_BEGIN), 3);
    EXPECT_LT(_llseek(file, -1, FILE_BEGIN), 0);
    // 10 - 20 would lie before the start of the file.
    EXPECT_LT(_llseek(file, -20, FILE_END), 0);
    // FILE_BEGIN, FILE_CURRENT and FILE_END are 0, 1 and 2, so 3 is the first value past them.
    EXPECT_LT(_llseek(file, 0, 3), 0) << "unknown origin";
    char next = 0;
    EXPECT_EQ(_lread(file, &next, 1), 1);
    EXPECT_EQ(next, '3');
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(FileServices, OpenFailures) {
    const std::string path = Write("present", "x");
    const std::string classicDirectory = platform::ClassicPathFromPosix(directory.string()).value();
    // The directory exists, so the last component alone is what cannot be found.
    EXPECT_EQ(_lopen((classicDirectory + "\\absent").c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen(classicDirectory.c_str(), OF_READ), HFILE_ERROR) << "a directory";
    // The same path opens with OF_READ in other tests of this fixture's kind, so the mode is what
    // is refused here.
    EXPECT_EQ(_lopen(path.c_str(), 1), HFILE_ERROR) << "writing is not offered";
    EXPECT_EQ(_lopen(path.c_str(), 2), HFILE_ERROR) << "nor reading and writing";
    // Drive C stands for the POSIX root; a path on another drive has no POSIX form.
    EXPECT_EQ(_lopen("D:\\present", OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen("", OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
}

// A FIFO would hold an open until some writer came, and a device is no file: both are refused
// at once. Should the open wait after all, a helper opens the FIFO's other end after a while, so
// that the test fails instead of hanging.
TEST_F(FileServices, SpecialFilesAreRefusedWithoutWaiting) {
    const std::string fifo = (directory / "BKGND.BMP").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::promise<void> opened;
    // The helper captures `fifo` by reference. Being declared later, the future is destroyed
    // first, and its destructor waits for the helper, so the string outlives the thread.
    auto unblocker = std::async(std::launch::async, [&fifo, done = opened.get_future()] {
        // When _lopen returns within three seconds the helper leaves the FIFO alone.
        if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return;
        // Opening for reading and writing supplies the writer a blocked reader waits for, and
        // O_NONBLOCK keeps the helper itself from waiting.
        const int other = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        if (other >= 0) close(other);
    });
    const HFILE fromFifo = _lopen(fifo.c_str(), OF_READ);
    // Signalled before the wait below, which would otherwise last until the helper's three seconds
    // ran out.
    opened.set_value();
    unblocker.wait();
    EXPECT_EQ(fromFifo, HFILE_ERROR) << "a FIFO was opened";
    if (fromFifo != HFILE_ERROR) _lclose(fromFifo);
    EXPECT_EQ(_lopen("/dev/null", OF_READ), HFILE_ERROR) << "a device was opened";
}

TEST_F(FileServices, ClosedAndMadeUpHandlesFail) {
    const std::string path = Write("data", "abc");
    HFILE file = _lopen(path.c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    // Valid handles are positive, which keeps them apart from 0 and HFILE_ERROR.
    EXPECT_GT(file, 0);
    ASSERT_EQ(_lclose(file), 0);
    // The freed slot is taken again by the next open: the old handle must not reach that file.
    HFILE other = _lopen(path.c_str(), OF_READ);
    ASSERT_NE(other, HFILE_ERROR);
    char buffer[4];
    for (HFILE bad : {file, HFILE(0), HFILE_ERROR, HFILE(12345)}) {
        // A made-up number could happen to be the live handle. The calls below would then succeed
        // and close `other`, which is still needed.
        if (bad == other) continue;
        EXPECT_EQ(_lread(bad, buffer, 3), READ_FAILED) << bad;
        EXPECT_LT(_llseek(bad, 0, FILE_END), 0) << bad;
        EXPECT_EQ(_lclose(bad), HFILE_ERROR) << bad;
    }
    EXPECT_EQ(_lread(other, nullptr, 3), READ_FAILED) << "no buffer";
    // The file holds three bytes, so a full count shows that the refused read without a buffer did
    // not move the position.
    EXPECT_EQ(_lread(other, buffer, 3), 3);
    EXPECT_EQ(_lclose(other), 0);
}

}  // namespace
