// Running one session; see session_run.h.
#include "fuzz/session/session_run.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "chart/series_plot.h"
#include "fuzz/session/session_play.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/desktop/run_program.h"
#include "platform/kernel/memory_checks.h"
#include "platform/kernel/module_path.h"
#include "shell/controller.h"

namespace session_fuzz {
namespace {

std::string MakePrivateDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "grelvian-session-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so the pattern is the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    return pattern;
}

// The program's globals as they stand when a process starts.
void ResetProgramState() {
    // Many sessions may run in one process, and a series or count left by the last would break the
    // rule that nothing is shown before the first Plot.
    ResetChartState();
    discardPercent = 0;
    std::fill(std::begin(fitnessSeries), std::end(fitnessSeries), 0.0f);
}

// Test settings that must not outlive the session, whatever happens in it.
class TestSettings {
public:
    explicit TestSettings(const SessionPlace& place) {
        platform::SetModulePathForTesting(place.Directory() + "/grelvian");
        platform::SetRuntimeDirectoryForTesting(place.RuntimeDirectory());
    }
    ~TestSettings() {
        platform::SetModulePathForTesting("");
        platform::SetRuntimeDirectoryForTesting("");
    }
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;
};

}  // namespace

SessionPlace::SessionPlace(const std::string& picturePath)
    : directory(MakePrivateDirectory()), runtime(directory + "/runtime") {
    std::filesystem::copy_file(picturePath, directory + "/BKGND.BMP");
    std::filesystem::create_directory(runtime);
    // Replaces the permissions set by the umask, leaving access to the owner alone.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
}

SessionPlace::~SessionPlace() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

SessionOutcome RunSession(const std::vector<Action>& actions, const SessionPlace& place) {
    ResetProgramState();
    const TestSettings settings(place);
    // Counted before the session starts, as the baseline that CheckEnd subtracts.
    const int globalBlocks = platform::LiveGlobalBlockCount();
    const int localBlocks = platform::LiveLocalBlockCount();

    platform::headless::Session session;
    SessionPlayer player(session);
    // Dropping the remaining steps on a failure stops the rest of the script from being played on
    // a broken state.
    SessionRules rules(actions, player, [&session] { session.Display().Script().Clear(); });
    // Everything up to RunDesktopWinMain only queues steps; this one checks the start, before any
    // action.
    session.Then([&rules] { rules.Check(); });
    for (std::size_t index = 0; index < actions.size(); ++index) {
        // The index is captured by value because the loop is long over when the step runs.
        session.Then([&rules, index] { rules.Begin(index); });
        player.Queue(actions[index]);
        session.Then([&rules] { rules.Check(); });
    }
    session.Then([&rules] { rules.BeginEnding(); });
    player.QueueEnding();

    // Plays the queued steps while the program runs, and returns when it ends.
    const int exitCode = platform::RunDesktopWinMain(SW_SHOWNORMAL);
    rules.CheckEnd(exitCode, session.RanOut(), globalBlocks, localBlocks);
    return SessionOutcome{rules.Failure(), rules.Counts()};
}

}  // namespace session_fuzz
