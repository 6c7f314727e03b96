// Which screen the program opens: with none, one line and status 1; never a Wayland one, where it
// needs XWayland and says so without ever connecting to the Wayland server (whose start-up in SDL
// may crash); X where X is reachable, Wayland or not. Each start runs in a child process of its
// own, as SDL is process-wide, and is given a few seconds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "harness/xvfb_server.h"
#include "platform/backend/sdl/sdl_display.h"
#include "platform/desktop/file_descriptor.h"
#include "platform/desktop/run_program.h"
#include "tests/platform/desktop/test_winmain.h"
#include "tests/support/scratch_directory.h"

namespace platform {
namespace {

constexpr int CHILD_LIMIT_MS = 10000;

struct Ending {
    std::string status;  // "exited with N", or how it did not
    std::string said;    // its stderr
};

// RunProgram in a child with the environment changed (an empty value unsets the variable) and
// WinMain returning 0 at once; the child is killed when it takes longer than the limit.
Ending RunProgramInChild(const std::map<std::string, std::string>& environment,
                         const std::filesystem::path& runtimeDirectory) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {"no pipe", ""};
    const pid_t child = fork();
    if (child < 0) return {"no fork", ""};
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        for (const auto& [name, value] : environment) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        SetRuntimeDirectoryForTesting(runtimeDirectory.string());
        // 99: WinMain ran on a screen that is not X.
        winMainBody = [](const WinMainCall&) { return 0; };
        char program[] = "grelvian";
        char* argv[] = {program, nullptr};
        _exit(RunProgram(1, argv, [](Display& display) {
            if (static_cast<SdlDisplay&>(display).ScreenName().rfind("x11-", 0) != 0) _exit(99);
        }));
    }
    close(pipeEnds[1]);
    std::string said;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(CHILD_LIMIT_MS);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting{pipeEnds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            kill(child, SIGKILL);
            said += "(killed after " + std::to_string(CHILD_LIMIT_MS) + " ms)";
            break;
        }
        char buffer[256];
        const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
        if (count <= 0) break;
        said.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return {"ended by signal " + std::to_string(WTERMSIG(status)), said};
    return {"exited with " + std::to_string(WEXITSTATUS(status)), said};
}

// A Wayland server's socket that never answers: a start that tries Wayland connects to it.
class SilentWaylandSocket {
public:
    explicit SilentWaylandSocket(const std::filesystem::path& directory)
        : listening(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (directory / NAME).string();
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bound = listening.IsOpen() &&
                bind(listening.Get(), reinterpret_cast<const sockaddr*>(&address),
                     sizeof address) == 0 &&
                listen(listening.Get(), 4) == 0;
    }
    bool Ready() const { return bound; }
    bool Connected() const {
        const FileDescriptor peer(accept4(listening.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        return peer.IsOpen();
    }
    static constexpr char NAME[] = "wayland-silent";

private:
    FileDescriptor listening;
    bool bound = false;
};

TEST(ProgramScreen, WithoutAScreenSaysSoOnOneLineAndEndsWithOne) {
    const ScratchDirectory directory;
    const Ending ending = RunProgramInChild(
        {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}, directory.Path());
    EXPECT_EQ(ending.status, "exited with 1") << ending.said;
    const std::string opening = "grelvian: no display available (";
    EXPECT_EQ(ending.said.rfind(opening, 0), 0u) << ending.said;
    EXPECT_GT(ending.said.size(), opening.size() + 2);
    EXPECT_EQ(ending.said.find('\n'), ending.said.size() - 1) << "not one line: " << ending.said;
    EXPECT_EQ(ending.said.substr(ending.said.size() - 2), ")\n") << ending.said;
}

// SDL_VIDEODRIVER=wayland, as some Wayland desktops set it for every program, is passed over too.
TEST(ProgramScreen, OnWaylandWithoutXSaysXWaylandIsNeededAndNeverConnects) {
    for (const char* named : {"", "wayland"}) {
        SCOPED_TRACE(std::string("SDL_VIDEODRIVER=") + named);
        const ScratchDirectory directory;
        const SilentWaylandSocket wayland(directory.Path());
        ASSERT_TRUE(wayland.Ready());
        const Ending ending = RunProgramInChild({{"DISPLAY", ""},
                                                 {"WAYLAND_DISPLAY", SilentWaylandSocket::NAME},
                                                 {"XDG_RUNTIME_DIR", directory.Path().string()},
                                                 {"SDL_VIDEODRIVER", named}},
                                                directory.Path());
        EXPECT_EQ(ending.status, "exited with 1") << ending.said;
        EXPECT_NE(ending.said.find("XWayland"), std::string::npos) << ending.said;
        EXPECT_EQ(ending.said.find('\n'), ending.said.size() - 1)
            << "not one line: " << ending.said;
        EXPECT_FALSE(wayland.Connected()) << "the program went to the Wayland server";
    }
}

TEST(ProgramScreen, WithBothXAndWaylandUsesX) {
    const auto server = testing_display::XvfbServer::Start();
    if (!server) GTEST_SKIP() << "no Xvfb";
    const ScratchDirectory directory;
    const SilentWaylandSocket wayland(directory.Path());
    ASSERT_TRUE(wayland.Ready());
    const Ending ending = RunProgramInChild({{"DISPLAY", server->DisplayName()},
                                             {"WAYLAND_DISPLAY", SilentWaylandSocket::NAME},
                                             {"XDG_RUNTIME_DIR", directory.Path().string()},
                                             {"SDL_VIDEODRIVER", ""}},
                                            directory.Path());
    EXPECT_EQ(ending.status, "exited with 0") << "99 means a screen that is not X: " << ending.said;
    EXPECT_FALSE(wayland.Connected()) << "the program went to the Wayland server";
}

}  // namespace
}  // namespace platform
