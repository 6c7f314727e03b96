// Starting, waiting for and ending the program; see program_process.h.
#include "tests/e2e/program_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

// Runs a program as a child process with a changed environment and keeps track of how it ended.
// IsRunning polls waitpid and stores the ending; WaitForExit, SendSignal and the destructor all
// ask it first. Once a child is reaped the system may reuse its process id, so the stored ending
// keeps later calls from waiting on or signalling a stranger.
extern char** environ;

namespace e2e {

std::filesystem::path ProgramUnderTest() {
    const char* named = std::getenv("GRELVIAN_PROGRAM");
    if (named && *named) return named;
    return std::filesystem::path(GRELVIAN_BUILD_DIR) / "grelvian";
}

namespace {

// On Linux, a raw status of 256 gives "exited with 1" and 11 gives "killed by signal 11".
std::string DescribeEnding(int status) {
    if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "ended with wait status " + std::to_string(status);
}

// This process's environment with the given variables replaced or added.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        const std::string name =
            equals ? std::string(*entry, static_cast<std::size_t>(equals - *entry))
                   : std::string(*entry);
        // The inherited entry is dropped so that no name appears twice: with DISPLAY=:0 inherited
        // and DISPLAY set to ":99" in changes, only DISPLAY=:99 remains.
        if (!changes.contains(name)) merged.emplace_back(*entry);
    }
    for (const auto& [name, value] : changes) merged.push_back(name + "=" + value);
    return merged;
}

}  // namespace

std::unique_ptr<ProgramProcess> ProgramProcess::Start(
    const std::filesystem::path& program, const std::map<std::string, std::string>& environment,
    const std::filesystem::path& outputFile) {
    std::vector<std::string> variables = MergedEnvironment(environment);
    std::vector<char*> envp;
    // The pointers refer into variables, which must stay unchanged until the spawn.
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    // Actions run in the order added, so descriptor 1 is already the file here. Both streams share
    // one open file and append to it.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int failure = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself.
    if (failure != 0) return nullptr;
    return std::make_unique<ProgramProcess>(ConstructionKey{}, child, outputFile);
}

ProgramProcess::~ProgramProcess() {
    if (!IsRunning()) return;
    kill(process, SIGKILL);
    int status = 0;
    waitpid(process, &status, 0);
}

std::optional<std::string> ProgramProcess::WaitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Asked before the deadline is checked, so a limit of zero still polls once.
        if (!IsRunning()) return ending;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool ProgramProcess::IsRunning() {
    if (ending) return false;
    int status = 0;
    const pid_t waited = waitpid(process, &status, WNOHANG);
    // With WNOHANG, 0 means the child has not ended yet.
    if (waited == 0) return true;
    // A failed wait means the child is not ours to wait for any more; say so rather than hang.
    ending = waited == process ? DescribeEnding(status) : "lost (waitpid failed)";
    return false;
}

void ProgramProcess::SendSignal(int number) {
    // A child that ends just after the check stays unreaped, so its id still belongs to it.
    if (IsRunning()) kill(process, number);
}

std::string ProgramProcess::Output() const {
    std::ifstream file(outputFile);
    std::ostringstream text;
    // A missing or empty file gives an empty string.
    text << file.rdbuf();
    return text.str();
}

}  // namespace e2e
