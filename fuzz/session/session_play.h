// Plays a session script's actions on the headless driver: each action becomes steps of a
// platform::headless::Session, and its input events are made when the step is reached, aimed at
// the windows of that moment (the box's OK where the box now stands). Mouse and modifier state
// carry over from one action to the next as they would on a real desk: a button or Shift held
// down stays down, and while the left button is down every mouse event goes to the window it was
// pressed in, as the real display backend's automatic capture does.
//
// Leans on the headless driver, the classic window calls and the desktop host (a second start,
// a raise request); knows nothing of what the program should do.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/session/session_script.h"
#include "platform/backend/headless/headless_session.h"

namespace session_fuzz {

// What a second start or a raise request reported, for the rules to judge.
struct SecondStartReport {
    bool happened = false;
    int exitCode = 0;
    bool requestSent = true;
    bool requestArrived = true;
};

class SessionPlayer {
public:
    explicit SessionPlayer(platform::headless::Session& session);

    void Queue(const Action& action);
    // The desktop's close request to the box, if one is up, and then to the main window.
    void QueueEnding();

    // Filled by the last second start; cleared with TakeSecondStartReport.
    SecondStartReport TakeSecondStartReport();

private:
    std::vector<platform::InputEvent> MouseEvents(const Action& action);
    std::vector<platform::InputEvent> KeyEvents(const Action& action);
    std::vector<platform::InputEvent> TextEvents(const std::string& text);
    void AddKey(std::vector<platform::InputEvent>& events, platform::InputKind kind, int virtualKey,
                char character) const;
    void AddStroke(std::vector<platform::InputEvent>& events, const KeyStroke& key, bool shift,
                   bool control);
    std::optional<platform::InputEvent> MouseEventAt(platform::InputKind kind, POINT screenPoint,
                                                     platform::MouseButton button,
                                                     int clickCount = 1);
    void SecondStart(SecondStartWay way);

    platform::headless::Session& session;
    bool shiftHeld = false;
    bool controlHeld = false;
    std::optional<platform::DisplayWindowId> pressedWindow;  // the left button is down in it
    SecondStartReport secondStart;
};

// The program's two kinds of top-level window; 0 when there is none.
HWND MainWindow();
HWND RangeErrorBox();

}  // namespace session_fuzz
