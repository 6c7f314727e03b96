// One whole session: the program started through WinMain on a fresh headless display, with the
// default picture beside its "executable", the script's actions played with the rules checked
// after each, and, when the script is over, the desktop's close requests (to the box if one is
// up, then to the main window), after which the program must end cleanly.
//
// Shared by the session fuzzer and the replay tests, so that a finding replays exactly as it was
// found.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/session/session_rules.h"
#include "fuzz/session/session_script.h"

namespace session_fuzz {

// A private directory for one process's sessions: the picture as the program finds it beside
// itself, and the runtime directory for its instance lock and socket. Removed when it goes.
class SessionPlace {
public:
    explicit SessionPlace(const std::string& picturePath);
    ~SessionPlace();
    SessionPlace(const SessionPlace&) = delete;
    SessionPlace& operator=(const SessionPlace&) = delete;

    const std::string& Directory() const { return directory; }
    const std::string& RuntimeDirectory() const { return runtime; }

private:
    std::string directory;
    std::string runtime;
};

struct SessionOutcome {
    std::string failure;  // empty when every rule held
    SessionCounts counts;
};

SessionOutcome RunSession(const std::vector<Action>& actions, const SessionPlace& place);

}  // namespace session_fuzz
