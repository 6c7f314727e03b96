// Starting and ending the private Xvfb; see private_x_server.h.
#include "tests/e2e/private_x_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
// Launches an Xvfb child process and hands it back only once a client can connect to it. The child
// writes its display number into a pipe it holds as descriptor 3; the parent reads that number,
// then tries real connections. Both waits share one deadline, so this limit covers them together.
// Once the child is wrapped in a PrivateXServer, an early return ends it through the destructor.
constexpr auto STARTUP_LIMIT = std::chrono::seconds(10);

// The display number the server writes on the pipe when it is ready; nothing when it ends first
// or stays silent until the deadline.
std::optional<std::string> ReadDisplayNumber(int readEnd, Clock::time_point deadline) {
    std::string received;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd waiting{readEnd, POLLIN, 0};
        // Zero means the time ran out and -1 an error. A closed write end also wakes poll, and the
        // read below then returns 0.
        if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        char buffer[32];
        const ssize_t count = read(readEnd, buffer, sizeof buffer);
        if (count <= 0) return std::nullopt;
        received.append(buffer, static_cast<std::size_t>(count));
        // The number may come in pieces, so text gathers until the newline: "9" and then "9\n"
        // gives "99".
        if (const auto end = received.find('\n'); end != std::string::npos) {
            received.resize(end);
            if (received.empty()) return std::nullopt;
            return received;
        }
    }
}

// The server has said it is ready; a client connection proves it.
bool AcceptsConnections(const std::string& displayName, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        if (::Display* connection = XOpenDisplay(displayName.c_str())) {
            XCloseDisplay(connection);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace

std::optional<std::string> FindXvfb() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH entry gives the relative path "Xvfb", which is looked up in the current
        // directory.
        const auto candidate = std::filesystem::path(folder) / "Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

std::unique_ptr<PrivateXServer> PrivateXServer::Start(std::string& reason) {
    const auto xvfb = FindXvfb();
    if (!xvfb) {
        reason = "Xvfb is not installed";
        return nullptr;
    }
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        reason = "no pipe for Xvfb's display number";
        return nullptr;
    }
    std::vector<std::string> arguments{*xvfb, "-displayfd", "3", "-screen", "0", "1024x768x24",
                                       "-nolisten", "tcp", "-noreset"};
    // These pointers borrow from the strings in arguments, which must stay unchanged until exec.
    // The list is built before the fork because allocating memory is not async-signal-safe.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        if (pipeEnds[1] == 3) {
            // dup2 of a descriptor onto itself changes nothing, so close-on-exec has to be cleared
            // by hand or exec would close the pipe.
            fcntl(3, F_SETFD, 0);
        } else {
            dup2(pipeEnds[1], 3);  // the copy does not inherit close-on-exec
        }
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        execv(argv[0], argv.data());
        // _exit skips the exit handlers and stdio buffers copied from the parent, which sees a
        // failed exec as end of file on the pipe.
        _exit(127);
    }
    // While the parent held this end open, a child that died early would give no end of file.
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        reason = "Xvfb could not be started";
        return nullptr;
    }
    auto server = std::make_unique<PrivateXServer>(ConstructionKey{}, child);
    const auto deadline = Clock::now() + STARTUP_LIMIT;
    const auto number = ReadDisplayNumber(pipeEnds[0], deadline);
    close(pipeEnds[0]);
    if (!number) {
        reason = "Xvfb did not report a display number";
        return nullptr;  // the destructor ends the child
    }
    server->displayName = ":" + *number;
    if (!AcceptsConnections(server->displayName, deadline)) {
        reason = "Xvfb on " + server->displayName + " accepted no connection";
        return nullptr;
    }
    return server;
}

PrivateXServer::~PrivateXServer() {
    kill(process, SIGTERM);
    // Bounded: a server that ignores SIGTERM for two seconds is killed.
    for (int tries = 0; tries < 200; ++tries) {
        if (waitpid(process, nullptr, WNOHANG) == process) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(process, SIGKILL);
    // SIGKILL cannot be caught or ignored, so this wait may block; it reaps the child.
    waitpid(process, nullptr, 0);
}

}  // namespace e2e
