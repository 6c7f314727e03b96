// A session script: the user actions that the session fuzzer and the replay tests play on the
// whole program, decoded from bytes (the byte format is described at the top of
// fuzz/session_fuzz.cpp) and described as readable lines for a failure report.
//
// Knows nothing of windows: an action names where it aims (the Plot button, the box's OK) and the
// player finds that place on the windows of the moment.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace session_fuzz {

// No more actions than this are taken from one script.
constexpr std::size_t LONGEST_SCRIPT = 256;
constexpr std::uint32_t LONGEST_ADVANCE_MS = 10000;

enum class ActionKind { Mouse, Key, Text, Paste, Advance, SecondStart, CloseRequest };

enum class Gesture { Move, Click, Press, Release, DoubleClick, RightClick, Drag };

enum class Aim { EditBox, Plot, Close, Chart, BoxOk, BoxCaption, MainWindow, Screen };

// A place on a 16 x 16 grid that runs from 2 pixels before the aim's rectangle to 2 after it.
struct Spot {
    Aim aim = Aim::MainWindow;
    int column = 0;  // 0 to 15
    int row = 0;
};

enum class KeyPart { Stroke, DownOnly, UpOnly };

struct KeyStroke {
    int virtualKey = 0;
    char character = 0;         // what the key types alone; 0 for none
    char shiftedCharacter = 0;  // and with Shift
    const char* name = "";
};

// What Ctrl+V pastes, or what is only put on the clipboard.
enum class PasteUse { PasteNow, ClipboardOnly };

enum class SecondStartWay { InThisProcess, RaiseRequest };

enum class CloseTarget { MainWindow, FrontWindow };

struct Action {
    ActionKind kind = ActionKind::Advance;
    Gesture gesture = Gesture::Move;
    Spot spot;
    Spot dragEnd;
    KeyStroke key;
    bool shift = false;
    bool control = false;
    KeyPart part = KeyPart::Stroke;
    std::string text;  // typed or pasted
    PasteUse pasteUse = PasteUse::PasteNow;
    std::uint32_t milliseconds = 0;
    SecondStartWay secondStart = SecondStartWay::InThisProcess;
    CloseTarget closeTarget = CloseTarget::MainWindow;
};

std::vector<Action> DecodeScript(std::span<const std::uint8_t> bytes);

// One line per action, such as "click Plot at 7,8" or "advance 100 ms".
std::string DescribeAction(const Action& action);
// Numbered lines, the actions up to and including `last` (all when it is past the end).
std::string DescribeScript(const std::vector<Action>& actions, std::size_t last = SIZE_MAX);

}  // namespace session_fuzz
