// What must hold after every action of a session, checked on the running program between its
// steps: one main window; at most one "Range Error" box, with the main window disabled and
// unchanged under it; an edit text that fits its box with its caret and selection inside it; the
// animation exactly where the time since the last Plot puts it (a point per 100 ms tick, the timer
// alive until the tick that finds all 60 points shown); the engine's series for the seed of that
// Plot, and red pixels only on its segments inside the chart; and, once the program has ended, an
// exit code of 0 and nothing left behind.
//
// Leans on the program's globals (the series, the plotted count, the accepted percentage), the
// engine (to compute the expected series) and the window system's inspection calls. The first
// broken rule is kept, named with the action after which it broke.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "classic/types.h"
#include "engine/generation.h"
#include "fuzz/session/session_play.h"
#include "fuzz/session/session_script.h"

namespace session_fuzz {

// What a session went through, for tests of the seeds and the fuzzer's figures.
struct SessionCounts {
    int actionsPlayed = 0;
    int plots = 0;
    int boxes = 0;
    int mostPointsShown = 0;
    std::size_t longestEditText = 0;
    // The 1-based action that ended the program; 0 when the closing requests after the script did.
    std::size_t endedByAction = 0;
};

class SessionRules {
public:
    SessionRules(const std::vector<Action>& actions, SessionPlayer& player,
                 std::function<void()> onFailure);

    // Before action `index` (0-based) is played.
    void Begin(std::size_t index);
    // After it, or at the start before any action.
    void Check();
    // The script is over; only the closing requests follow.
    void BeginEnding() { ending = true; }
    // After WinMain has returned. blocksAtStart: the global and local memory blocks live before.
    void CheckEnd(int exitCode, bool ranOut, int globalBlocksAtStart, int localBlocksAtStart);

    const std::string& Failure() const { return failure; }
    const SessionCounts& Counts() const { return counts; }

private:
    struct Observation {
        HWND main;
        HWND box;
        bool mainEnabled = false;
        HWND focus;
        std::string editText;
        std::size_t caret = 0;
        std::size_t anchor = 0;
        int plotted = 0;
        int discard = 0;
        std::array<float, GENERATION_COUNT> series{};
        std::optional<std::uint32_t> timerDue;
        std::uint32_t now = 0;
    };

    Observation Observe() const;
    void Fail(const std::string& what);
    bool CheckSecondStart();
    bool CheckWindows(const Observation& after);
    bool CheckUnderTheBox(const Observation& after);
    bool CheckEditBox(const Observation& after);
    bool CheckAnimation(const Observation& after);
    bool CheckPlotReading(const Observation& after, bool plotted);
    bool CheckChartPixels(const Observation& after);
    const Action* Current() const;

    const std::vector<Action>& actions;
    SessionPlayer& player;
    std::function<void()> onFailure;
    std::optional<std::size_t> current;  // the action being played
    bool ending = false;
    Observation before;
    std::optional<std::uint32_t> plotTime;
    std::array<float, GENERATION_COUNT> expectedSeries{};
    SessionCounts counts;
    std::string failure;
};

}  // namespace session_fuzz
