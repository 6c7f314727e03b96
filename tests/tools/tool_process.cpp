// Running a tool with posix_spawn and reading both of its streams together.
#include "tests/tools/tool_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <sstream>

// Runs a built program as a child process and gathers its exit status or ending signal and what it
// wrote to its two streams. RunTool makes two pipes, lists the descriptor changes for the child,
// spawns it, then polls both read ends until each reaches end of file, and only then waits for the
// child. That order matters: a child blocked on a full pipe never exits, so waiting first could
// hang. Lines splits collected text for checks by line.
extern char** environ;

ToolOutcome RunTool(const std::string& program, const ToolRun& run) {
    const std::string path = GRELVIAN_BUILD_DIR "/" + program;
    // argv points into path and run.arguments without copying, so both must stay unchanged until
    // the spawn. The null pointer pushed last ends the list.
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const auto& argument : run.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        ADD_FAILURE() << "no pipes";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (run.standardOutputFile.empty()) {
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    } else {
        // Without O_CREAT the file has to exist already. The parent's read end then gets end of
        // file with no data, so outcome.out stays empty.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, run.standardOutputFile.c_str(),
                                         O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    for (const int end : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
        posix_spawn_file_actions_addclose(&actions, end);
    // These closes come last because file actions run in the order added: closing descriptor 1
    // before the dup2 would only have it opened again.
    for (const int closed : run.closedDescriptors)
        posix_spawn_file_actions_addclose(&actions, closed);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // A signal in this set starts with its default action in the child, although the parent
    // ignores it at the spawn. Left out, SIGPIPE stays ignored in the child.
    if (!run.ignoreSigpipe) sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // A spawned child inherits ignored signals: ignore SIGPIPE here for the moment of the spawn.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    // Closed before the spawn, so that even the tool's first write finds no reader.
    if (run.closedPipe) close(outPipe[0]);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, path.c_str(), &actions, &attributes, argv.data(), environ);
    sigaction(SIGPIPE, &previous, nullptr);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent's copies of the write ends must go, or the reads below would never see end of
    // file.
    close(outPipe[1]);
    close(errPipe[1]);

    ToolOutcome outcome;
    // poll skips entries with a negative descriptor, which is how a closed stream drops out of the
    // set.
    std::array<pollfd, 2> ends{
        {{run.closedPipe ? -1 : outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&outcome.out, &outcome.err};
    int open = run.closedPipe ? 1 : 2;
    while (open > 0 && poll(ends.data(), ends.size(), -1) > 0) {
        for (std::size_t index = 0; index < ends.size(); ++index) {
            if (ends[index].fd < 0 || ends[index].revents == 0) continue;
            char buffer[65536];
            const ssize_t count = read(ends[index].fd, buffer, sizeof buffer);
            if (count > 0) {
                sinks[index]->append(buffer, static_cast<std::size_t>(count));
            } else {
                close(ends[index].fd);
                ends[index].fd = -1;
                --open;
            }
        }
    }
    // Checked only after the loop, which has closed the read ends by then; with no child holding
    // the write ends, they reach end of file at once.
    if (spawned != 0) {
        ADD_FAILURE() << "could not start " << path << " (build the " << program << " target)";
        return outcome;
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An exit with code 3 gives status 3 and signal 0; an end by signal 9 leaves status at -1 and
    // sets signal to 9.
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    return outcome;
}

// A final newline adds no empty line, but blank lines inside are kept: "a\n\nb\n" gives "a", ""
// and "b". Empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}
