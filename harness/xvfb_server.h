// A private X server (Xvfb) for tests and benchmarks that need a real screen when none is there.
// Header-only, so that a benchmark can use it without the test libraries. Starts Xvfb with
// -displayfd, which lets the server take a free display number itself and report it once it
// accepts connections: test programs run in parallel cannot race for the same number.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/ended_process.h"

namespace testing_display {

// Xvfb's path when it is installed.
inline std::optional<std::string> FindXvfb() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

class XvfbServer {
    struct ConstructionKey {};

public:
    XvfbServer(ConstructionKey, pid_t process) : process(process) {}

    // screen as Xvfb's -screen takes it ("1024x768x24"); extra arguments follow it. Null when
    // Xvfb is missing or did not come up within a few seconds.
    static std::unique_ptr<XvfbServer> Start(const std::string& screen = "1024x768x24",
                                             const std::vector<std::string>& extra = {}) {
        const auto xvfb = FindXvfb();
        if (!xvfb) return nullptr;
        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) return nullptr;
        std::vector<std::string> arguments{*xvfb,  "-displayfd", "3",   "-screen", "0",
                                           screen, "-nolisten",  "tcp", "-noreset"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        const pid_t child = fork();
        if (child == 0) {
            // Only async-signal-safe calls between fork and exec.
            if (pipeEnds[1] == 3) {
                fcntl(3, F_SETFD, 0);  // dup2 onto itself would keep close-on-exec
            } else {
                dup2(pipeEnds[1], 3);
            }
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, 1);
                dup2(quiet, 2);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        if (child < 0) {
            close(pipeEnds[0]);
            return nullptr;
        }
        auto server = std::make_unique<XvfbServer>(ConstructionKey{}, child);
        const auto number = ReadDisplayNumber(pipeEnds[0]);
        close(pipeEnds[0]);
        if (!number) return nullptr;  // the destructor ends the child
        server->displayName = ":" + *number;
        return server;
    }

    // Asks the server to end, and ends it if it has not within a few seconds: a server that a
    // client left in a bad state must not hold up the test or benchmark that started it.
    ~XvfbServer() { EndProcess(process, std::chrono::seconds(5)); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", for DISPLAY or XOpenDisplay.
    const std::string& DisplayName() const { return displayName; }

private:
    static std::optional<std::string> ReadDisplayNumber(int readEnd) {
        constexpr int STARTUP_TIMEOUT_MS = 10000;
        std::string received;
        for (;;) {
            pollfd waiting{readEnd, POLLIN, 0};
            if (poll(&waiting, 1, STARTUP_TIMEOUT_MS) <= 0) return std::nullopt;
            char buffer[32];
            const ssize_t count = read(readEnd, buffer, sizeof buffer);
            if (count <= 0) return std::nullopt;  // the server ended before it was ready
            received.append(buffer, static_cast<std::size_t>(count));
            if (const auto end = received.find('\n'); end != std::string::npos) {
                received.resize(end);
                return received.empty() ? std::nullopt : std::optional<std::string>(received);
            }
        }
    }

    pid_t process;
    std::string displayName;
};

// The screen for tests and benchmarks: the one DISPLAY names, else a private Xvfb started on
// first use and kept until the program ends, with DISPLAY set to it. Null when there is neither.
inline const char* EnsureDisplay() {
    static std::unique_ptr<XvfbServer> server;
    if (const char* display = std::getenv("DISPLAY"); display && *display) return display;
    server = XvfbServer::Start();
    if (!server) return nullptr;
    setenv("DISPLAY", server->DisplayName().c_str(), 1);
    return std::getenv("DISPLAY");
}

}  // namespace testing_display
