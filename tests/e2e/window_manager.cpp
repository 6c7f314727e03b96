// A window manager on a test's X server; see window_manager.h.
#include "tests/e2e/window_manager.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "harness/ended_process.h"

// Spawns a window manager as a child process bound to one display and keeps its pid until the
// owning object ends it. A caller can first look the program up on PATH, since a failed start
// gives only null. Starting builds the argument list and a changed copy of this process's
// environment, then hands both to posix_spawnp. The destructor passes the pid to EndProcess with a
// one-second limit.
extern char** environ;

namespace e2e {

bool WindowManager::Installed(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::unique_ptr<WindowManager> WindowManager::Start(const std::string& program,
                                                    const std::vector<std::string>& arguments,
                                                    const std::string& displayName,
                                                    const std::string& home) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must be complete before this loop and
    // outlive the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        // The inherited entry is dropped rather than followed by a second one, because a lookup
        // such as getenv may stop at the first match.
        if (std::strncmp(*entry, "DISPLAY=", 8) == 0) continue;
        if (!home.empty() && std::strncmp(*entry, "HOME=", 5) == 0) continue;
        variables.emplace_back(*entry);
    }
    variables.push_back("DISPLAY=" + displayName);
    if (!home.empty()) variables.push_back("HOME=" + home);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Actions run in the order added: descriptor 1 is opened on /dev/null first, so copying it to
    // 2 silences the error output too.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t process = -1;
    const int failed =
        posix_spawnp(&process, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return nullptr;
    return std::make_unique<WindowManager>(ConstructionKey{}, process);
}

WindowManager::~WindowManager() {
    // Not every manager ends at SIGTERM while a client it manages goes away (fluxbox may not).
    testing_display::EndProcess(process, std::chrono::seconds(1));
}

}  // namespace e2e
