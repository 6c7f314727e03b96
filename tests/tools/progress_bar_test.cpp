// grelvian-compare's progress bar: drawn in place on a terminal once half a second has gone by,
// wiped at the end, and never written anywhere that is not a terminal.
#include "tools/compare/progress_bar.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <string>

namespace {

// Runs the steps with standard error on the given descriptor; returns what reached `readEnd`.
template <class Steps>
std::string StandardErrorOf(int writeEnd, int readEnd, Steps steps) {
    const int saved = dup(STDERR_FILENO);
    dup2(writeEnd, STDERR_FILENO);
    steps();
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(writeEnd);
    fcntl(readEnd, F_SETFL, O_NONBLOCK);
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = read(readEnd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, count);
    close(readEnd);
    return text;
}

TEST(ProgressBar, OnATerminalAppearsAfterHalfASecondAndIsWipedAtTheEnd) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const std::string shown = StandardErrorOf(slave, master, [] {
        ProgressBar bar;
        bar.Show(10, 100);  // too soon: a short run shows nothing
        usleep(600000);
        bar.Show(45, 100);
        bar.Show(45, 100);  // unchanged: not drawn again
        bar.Show(100, 100);
        bar.Finish();
    });
    EXPECT_EQ(shown.find("10 %"), std::string::npos) << shown;
    const std::size_t at45 = shown.find("] 45 % (45 of 100)");
    ASSERT_NE(at45, std::string::npos) << shown;
    EXPECT_EQ(shown.find("45 %", at45 + 8), std::string::npos) << shown;
    EXPECT_NE(shown.find("] 100 % (100 of 100)"), std::string::npos) << shown;
    EXPECT_EQ(shown.rfind("\r[", 0), 0u) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K");
    for (const char c : shown) EXPECT_NE(c, '\n');
}

TEST(ProgressBar, ElsewhereSaysNothing) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string shown = StandardErrorOf(ends[1], ends[0], [] {
        ProgressBar bar;
        usleep(600000);
        bar.Show(50, 100);
        bar.Finish();
    });
    EXPECT_EQ(shown, "");
}

}  // namespace
