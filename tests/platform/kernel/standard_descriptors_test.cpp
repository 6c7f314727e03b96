// Closed standard descriptors are filled with /dev/null and open ones left as they are, so that
// the next file the process opens gets a number above them. Played in a child process, whose
// descriptors the test may close.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/kernel/standard_descriptors.h"

namespace platform {
namespace {

bool IsDevNull(int descriptor) {
    struct stat opened {
    }, null{};
    return fstat(descriptor, &opened) == 0 && stat("/dev/null", &null) == 0 &&
           S_ISCHR(opened.st_mode) && opened.st_rdev == null.st_rdev;
}

TEST(StandardDescriptors, ClosedOnesAreFilledAndOpenOnesKept) {
    const std::vector<int> closedSets[] = {{0}, {1}, {2}, {0, 2}, {1, 2}, {0, 1, 2}, {}};
    for (const auto& closed : closedSets) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A pipe stands for what the launcher left open: it must still be there after.
            int ends[2];
            if (pipe(ends) != 0) _exit(10);
            for (int descriptor = 0; descriptor <= 2; ++descriptor) dup2(ends[0], descriptor);
            close(ends[0]);
            for (const int descriptor : closed) close(descriptor);
            OpenClosedStandardDescriptors();
            for (int descriptor = 0; descriptor <= 2; ++descriptor) {
                const bool wasClosed =
                    std::find(closed.begin(), closed.end(), descriptor) != closed.end();
                struct stat status {};
                if (fstat(descriptor, &status) != 0) _exit(20 + descriptor);
                if (wasClosed != IsDevNull(descriptor)) _exit(30 + descriptor);
                if (!wasClosed && !S_ISFIFO(status.st_mode)) _exit(40 + descriptor);
            }
            const int next = open("/dev/zero", O_RDONLY);
            _exit(next > 2 && next != ends[1] ? 0 : 50);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << closed.size() << " closed, first " << (closed.empty() ? -1 : closed[0]);
    }
}

}  // namespace
}  // namespace platform
