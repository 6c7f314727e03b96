// A private X server (Xvfb) for the end-to-end tests, started when there is no screen to use.
// The server picks a free display number itself (-displayfd) and reports it once it accepts
// connections, so that test programs run side by side never race for the same number.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

namespace e2e {

// Xvfb's path when it is installed on the PATH.
std::optional<std::string> FindXvfb();

class PrivateXServer {
    struct ConstructionKey {};

public:
    PrivateXServer(ConstructionKey, pid_t process) : process(process) {}
    // A 1024 x 768 true-colour screen. Null when Xvfb is missing or did not accept a connection
    // within ten seconds; the reason says which.
    static std::unique_ptr<PrivateXServer> Start(std::string& reason);
    // Ends the server and waits for it.
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", for DISPLAY and XOpenDisplay.
    const std::string& DisplayName() const { return displayName; }

private:
    pid_t process;
    std::string displayName;
};

}  // namespace e2e
