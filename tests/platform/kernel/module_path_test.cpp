// GetModuleFileName into buffers of every fit, and the start-up path to the background picture:
// the module's directory plus "\BKGND.BMP" opens the lower-case file beside the executable.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "classic/kernel.h"
#include "kernel_test_files.h"
#include "platform/kernel/module_path.h"

namespace {

// Clears the path override after each test. The override outlives the fixture object, and TearDown
// also runs when an ASSERT has ended the test early, so the next test starts from the real path.
class ModulePath : public KernelFileTest {
protected:
    void TearDown() override { platform::SetModulePathForTesting(""); }
};

TEST_F(ModulePath, RealPathIsTheRunningExecutableInClassicForm) {
    char buffer[4096];
    const int length = GetModuleFileName(HINSTANCE(), buffer, sizeof buffer);
    ASSERT_GT(length, 3);
    // The returned length leaves out the terminating zero.
    EXPECT_EQ(length, static_cast<int>(std::strlen(buffer)));
    EXPECT_EQ(std::string(buffer, 3), "C:\\");
    EXPECT_EQ(std::strchr(buffer, '/'), nullptr);
    // Back in POSIX form it names this very program.
    EXPECT_EQ(_lclose(_lopen(buffer, OF_READ)), 0);
}

TEST_F(ModulePath, BufferThatIsTooSmallGetsACutTerminatedPath) {
    platform::SetModulePathForTesting("/opt/grelvian");  // "C:\opt\grelvian", 15 characters
    struct Fit {
        int size;
        int copied;
        const char* text;
    };
    // A buffer of n bytes gets at most n - 1 characters and a terminator. The 15 characters fit
    // into 16 bytes, 15 bytes cut the last one off, and 1 byte holds the terminator alone.
    const Fit fits[] = {{32, 15, "C:\\opt\\grelvian"},
                        {16, 15, "C:\\opt\\grelvian"},
                        {15, 14, "C:\\opt\\grelvia"},
                        {4, 3, "C:\\"},
                        {1, 0, ""}};
    for (const Fit& fit : fits) {
        char buffer[40];
        // The filler makes an overrun visible at buffer[size]. With 40 bytes, that index exists
        // even for the largest size, 32.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetModuleFileName(HINSTANCE(), buffer, fit.size), fit.copied) << fit.size;
        EXPECT_STREQ(buffer, fit.text) << fit.size;
        EXPECT_EQ(buffer[fit.size], '#') << "written past the buffer of " << fit.size;
    }
    // With size 0 there is no room even for the terminator, so the byte must stay as it is.
    char untouched = '#';
    EXPECT_EQ(GetModuleFileName(HINSTANCE(), &untouched, 0), 0);
    EXPECT_EQ(untouched, '#');
    EXPECT_EQ(GetModuleFileName(HINSTANCE(), nullptr, 10), 0);
}

TEST_F(ModulePath, PictureBesideTheExecutableIsFoundWhateverItsCase) {
    Write("bkgnd.bmp", "BM picture");
    // Only the path is set; no file named grelvian is created, as its directory is all that
    // matters here.
    platform::SetModulePathForTesting((directory / "grelvian").string());

    char modulePath[256];
    ASSERT_GT(GetModuleFileName(HINSTANCE(), modulePath, sizeof modulePath), 0);
    // Overwrites everything from the last backslash on: "\grelvian" becomes "\BKGND.BMP", one
    // character longer. The file on disk has a lower-case name, so _lopen has to match it without
    // regard to case.
    std::strcpy(std::strrchr(modulePath, '\\'), "\\BKGND.BMP");

    HFILE file = _lopen(modulePath, OF_READ);
    ASSERT_NE(file, HFILE_ERROR) << modulePath;
    char content[16] = {};
    // The ten bytes leave six zeros in the array, which terminate the text for the comparison.
    EXPECT_EQ(_lread(file, content, sizeof content), 10);
    EXPECT_STREQ(content, "BM picture");
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(ModulePath, EmptyOverrideRestoresTheRealPath) {
    char real[4096];
    // Taken while no override is in force, so it is the value that the empty override must bring
    // back.
    GetModuleFileName(HINSTANCE(), real, sizeof real);
    platform::SetModulePathForTesting("/elsewhere/grelvian");
    char moved[4096];
    GetModuleFileName(HINSTANCE(), moved, sizeof moved);
    EXPECT_STREQ(moved, "C:\\elsewhere\\grelvian");
    platform::SetModulePathForTesting("");
    GetModuleFileName(HINSTANCE(), moved, sizeof moved);
    EXPECT_STREQ(moved, real);
}

}  // namespace
