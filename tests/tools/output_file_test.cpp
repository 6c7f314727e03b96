// The output-file writer: what it replaces and what it writes straight, the modes it leaves, and
// that a signal in the middle leaves no temporary file.
#include "tools/common/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/scratch_directory.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }

    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static unsigned Mode(const fs::path& path) {
        struct stat status {};
        stat(path.c_str(), &status);
        return status.st_mode & 07777;
    }

    fs::path folder = MakeScratchDirectory("grelvian-output-file");
};

const TemporaryKind BOTH_KINDS[] = {TemporaryKind::AUTOMATIC, TemporaryKind::NAMED};

TEST_F(OutputFileTest, ReplacesARegularFileKeepingItsModeAndMakesNewOnesAfterTheUmask) {
    for (const TemporaryKind kind : BOTH_KINDS) {
        const fs::path existing = folder / "existing.png";
        std::ofstream(existing) << "an older and longer picture";
        chmod(existing.c_str(), 0604);
        EXPECT_EQ(WriteOutputFile(existing.string(), "new", {kind, {}}), "");
        EXPECT_EQ(Contents(existing), "new");
        EXPECT_EQ(Mode(existing), 0604u);

        for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
            const fs::path fresh = folder / ("fresh-" + std::to_string(mask));
            const mode_t before = umask(mask);
            EXPECT_EQ(WriteOutputFile(fresh.string(), "x", {kind, {}}), "");
            umask(before);
            EXPECT_EQ(Mode(fresh), 0666u & ~mask) << mask;
        }
        EXPECT_EQ(Names(),
                  (std::vector<std::string>{"existing.png", "fresh-0", "fresh-18", "fresh-63"}));
        for (const auto& name : Names()) fs::remove(folder / name);
    }
}

TEST_F(OutputFileTest, FollowsSymbolicLinksAndReplacesTheirTarget) {
    fs::create_directory(folder / "real");
    std::ofstream(folder / "real" / "target.png") << "old";
    chmod((folder / "real" / "target.png").c_str(), 0640);
    // A chain of two links, the second relative to the folder it lies in.
    fs::create_symlink("real/link2", folder / "link1");
    fs::create_symlink("target.png", folder / "real" / "link2");
    EXPECT_EQ(WriteOutputFile((folder / "link1").string(), "new"), "");
    EXPECT_TRUE(fs::is_symlink(folder / "link1"));
    EXPECT_TRUE(fs::is_symlink(folder / "real" / "link2"));
    EXPECT_EQ(Contents(folder / "real" / "target.png"), "new");
    EXPECT_EQ(Mode(folder / "real" / "target.png"), 0640u);

    // A link to a file not yet there makes that file.
    fs::create_symlink("real/later.png", folder / "dangling");
    EXPECT_EQ(WriteOutputFile((folder / "dangling").string(), "made"), "");
    EXPECT_EQ(Contents(folder / "real" / "later.png"), "made");
    EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "link1", "real"}));

    fs::create_symlink("loop", folder / "loop");
    EXPECT_EQ(WriteOutputFile((folder / "loop").string(), "x"), std::strerror(ELOOP));
}

TEST_F(OutputFileTest, WritesDevicesAndFifosStraightAndRefusesDirectories) {
    EXPECT_EQ(WriteOutputFile("/dev/null", "nothing"), "");
    EXPECT_EQ(WriteOutputFile("/dev/full", "too much"), std::strerror(ENOSPC));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Open for reading before the write, which finds a reader there; the bytes wait in the pipe.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(WriteOutputFile(fifo.string(), "through the pipe"), "");
    char received[64] = {};
    EXPECT_EQ(read(reader, received, sizeof received - 1), 16);
    close(reader);
    EXPECT_STREQ(received, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));

    fs::create_directory(folder / "dir");
    fs::create_symlink("dir", folder / "to-dir");
    for (const char* name : {"dir", "to-dir"})
        EXPECT_EQ(WriteOutputFile((folder / name).string(), "x"), "it is a directory") << name;
    EXPECT_TRUE(fs::is_empty(folder / "dir"));
    EXPECT_EQ(WriteOutputFile((folder / "missing" / "x").string(), "x"), std::strerror(ENOENT));
    EXPECT_EQ(Names(), (std::vector<std::string>{"dir", "fifo", "to-dir"}));
}

// Any name the directory takes can be written, new or replaced, however little room it leaves
// for a temporary name beside it; one too long is the system's own refusal.
TEST_F(OutputFileTest, WritesNamesUpToTheLongestAnEntryMayHave) {
    for (const TemporaryKind kind : BOTH_KINDS) {
        for (const std::size_t length :
             {std::size_t{235}, std::size_t{250}, std::size_t{NAME_MAX}}) {
            const fs::path target = folder / std::string(length, 'n');
            EXPECT_EQ(WriteOutputFile(target.string(), "new", {kind, {}}), "") << length;
            EXPECT_EQ(WriteOutputFile(target.string(), "again", {kind, {}}), "") << length;
            EXPECT_EQ(Contents(target), "again") << length;
            EXPECT_EQ(Names(), std::vector<std::string>{target.filename().string()}) << length;
            fs::remove(target);
        }
        EXPECT_EQ(
            WriteOutputFile((folder / std::string(NAME_MAX + 1, 'n')).string(), "x", {kind, {}}),
            std::strerror(ENAMETOOLONG));
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

// New contents are not the program someone gave a setuid or setgid bit; a replaced file's owner and
// group stay where the writer may keep them (all of them as root).
TEST_F(OutputFileTest, AReplacedFileKeepsItsOwnerAndGroupAndLosesSetuidAndSetgid) {
    const bool root = geteuid() == 0;
    const uid_t owner = root ? 4321 : geteuid();
    const gid_t group = root ? 8765 : getegid();
    const struct {
        mode_t before;
        mode_t after;
    } cases[] = {{04755, 0755}, {02750, 0750}, {06711, 0711}, {01644, 01644}, {0600, 0600}};
    for (const TemporaryKind kind : BOTH_KINDS) {
        for (const auto& modes : cases) {
            const fs::path target = folder / "tool";
            std::ofstream(target) << "old";
            ASSERT_EQ(chown(target.c_str(), owner, group), 0);
            ASSERT_EQ(chmod(target.c_str(), modes.before), 0);
            EXPECT_EQ(WriteOutputFile(target.string(), "new", {kind, {}}), "");
            struct stat status {};
            ASSERT_EQ(stat(target.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, modes.after) << std::oct << modes.before;
            EXPECT_EQ(status.st_uid, owner);
            EXPECT_EQ(status.st_gid, group);
            EXPECT_EQ(Contents(target), "new");
        }
    }
}

// Nobody reading a FIFO is an answer at once, not a wait for a reader that may never come. Should
// the write wait all the same, a reader comes after a while to let it go, and the test fails.
TEST_F(OutputFileTest, AFifoWithNoReaderIsRefusedAtOnce) {
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> done = false;
    std::string error;
    std::thread writer([&] {
        error = WriteOutputFile(fifo.string(), "nobody hears this");
        done = true;
    });
    for (int waited = 0; waited < 500 && !done; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool answeredAtOnce = done;
    if (!done) Contents(fifo);  // lets the write through
    writer.join();
    EXPECT_TRUE(answeredAtOnce) << "the write waited for a reader";
    EXPECT_EQ(error, "no process is reading");
}

// A child process writes, raising the signal on itself at the last moment before the rename,
// when a named temporary exists (unless O_TMPFILE keeps it nameless).
TEST_F(OutputFileTest, ASignalBeforeTheRenameLeavesTheOldFileAndNoTemporary) {
    const fs::path target = folder / "chart.png";
    for (const TemporaryKind kind : BOTH_KINDS) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            std::ofstream(target) << "old";
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                WriteOutputFile(target.string(), "new", {kind, [signal] { raise(signal); }});
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_EQ(Names(), std::vector<std::string>{"chart.png"}) << signal;
            EXPECT_EQ(Contents(target), "old");
        }
    }
}

// Files written side by side each end up whole, a refused one among them stops none of the
// others, and standard output comes after them in the order given.
TEST_F(OutputFileTest, WritesSeveralFilesAtOnceEachWholeOrWithItsReason) {
    for (const TemporaryKind kind : BOTH_KINDS) {
        fs::create_directory(folder / "dir");
        std::ofstream(folder / "old.csv") << "an older table";
        const std::string big(3 << 20, 'b');
        const std::vector<FileToWrite> files = {{(folder / "old.csv").string(), "new table"},
                                                {(folder / "dir").string(), "refused"},
                                                {(folder / "big.png").string(), big},
                                                {(folder / "missing" / "x").string(), "x"},
                                                {(folder / "small.svg").string(), "<svg/>"}};
        const std::vector<std::string> errors = WriteOutputFiles(files, {kind, {}});
        EXPECT_EQ(errors, (std::vector<std::string>{"", "it is a directory", "",
                                                    std::strerror(ENOENT), ""}));
        EXPECT_EQ(Contents(folder / "old.csv"), "new table");
        EXPECT_EQ(Contents(folder / "big.png"), big);
        EXPECT_EQ(Contents(folder / "small.svg"), "<svg/>");
        EXPECT_EQ(Names(), (std::vector<std::string>{"big.png", "dir", "old.csv", "small.svg"}));
        fs::remove_all(folder);
        fs::create_directory(folder);
    }
}

// A signal to the process while several files are written, each at the last moment before its
// rename (with a named temporary there unless O_TMPFILE keeps it nameless), ends the process
// with the old files untouched and no temporary left, whichever thread it reaches.
TEST_F(OutputFileTest, ASignalWhileSeveralFilesAreWrittenLeavesNoTemporary) {
    for (const TemporaryKind kind : BOTH_KINDS) {
        for (const int signal : {SIGINT, SIGTERM}) {
            for (const char* name : {"a.png", "b.csv", "c.svg"})
                std::ofstream(folder / name) << "old";
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                alarm(10);  // a child the signal fails to end is ended, and the test fails
                std::atomic<int> waiting = 0;
                const std::vector<FileToWrite> files = {{(folder / "a.png").string(), "new"},
                                                        {(folder / "b.csv").string(), "new"},
                                                        {(folder / "c.svg").string(), "new"}};
                // Every writer holds its temporary when the signal comes.
                WriteOutputFiles(files, {kind, [&waiting, signal] {
                                             if (++waiting == 3) kill(getpid(), signal);
                                             for (;;) pause();
                                         }});
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_EQ(Names(), (std::vector<std::string>{"a.png", "b.csv", "c.svg"})) << signal;
            for (const char* name : {"a.png", "b.csv", "c.svg"})
                EXPECT_EQ(Contents(folder / name), "old") << name;
        }
    }
}

TEST_F(OutputFileTest, LeavesIgnoredSignalsIgnoredAndRestoresHandlers) {
    struct sigaction ignore {
    }, previous{}, after{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, &previous);
    int calls = 0;
    EXPECT_EQ(WriteOutputFile((folder / "f").string(), "x",
                              {TemporaryKind::NAMED,
                               [&] {
                                   raise(SIGHUP);
                                   ++calls;
                               }}),
              "");
    sigaction(SIGHUP, &previous, &after);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    EXPECT_EQ(Contents(folder / "f"), "x");
}

}  // namespace
}  // namespace tools
