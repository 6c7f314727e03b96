// A window manager of Debian's (openbox, fluxbox) started on a test's X server, its output
// thrown away, and ended with the object. Knows nothing of the program under test.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace e2e {

class WindowManager {
    struct ConstructionKey {};

public:
    WindowManager(ConstructionKey, pid_t process) : process(process) {}
    // Whether program is on PATH.
    static bool Installed(const std::string& program);
    // program (found on PATH) with its arguments on the display, and HOME set to home when one
    // is given (where it keeps its settings); null when it cannot be started (it is not
    // installed).
    static std::unique_ptr<WindowManager> Start(const std::string& program,
                                                const std::vector<std::string>& arguments,
                                                const std::string& displayName,
                                                const std::string& home = {});
    // Ends and reaps it, killing it when it does not end at once.
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    pid_t process;
};

}  // namespace e2e
