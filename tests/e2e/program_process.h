// The real program as a child process: started with its own environment and its output kept in
// a file, waited for with a time limit, and never left running: the destructor kills it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace e2e {

// The program the tests start: the build's, or the one GRELVIAN_PROGRAM names (the installed
// package's, for the check of an installed package).
std::filesystem::path ProgramUnderTest();

class ProgramProcess {
    struct ConstructionKey {};

public:
    ProgramProcess(ConstructionKey, pid_t process, std::filesystem::path outputFile)
        : process(process), outputFile(std::move(outputFile)) {}
    // The program with this process's environment plus the given variables; its stdout and
    // stderr go to outputFile. Null when it cannot be started.
    static std::unique_ptr<ProgramProcess> Start(
        const std::filesystem::path& program, const std::map<std::string, std::string>& environment,
        const std::filesystem::path& outputFile);
    // Kills and reaps the program when it still runs.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // How the program ended ("exited with 0", "killed by signal 11"), once it has; nothing when
    // it still runs after the limit.
    std::optional<std::string> WaitForExit(std::chrono::milliseconds limit);
    bool IsRunning();
    // Sends the signal (SIGTERM, ...) while the program runs.
    void SendSignal(int number);
    // What the program wrote so far.
    std::string Output() const;

private:
    pid_t process;
    std::filesystem::path outputFile;
    std::optional<std::string> ending;
};

}  // namespace e2e
