// Any bytes as a script of user actions for the whole program: WinMain runs on the headless
// display with the default picture while the script plays, and after every action the rules of
// fuzz/session/session_rules.h are checked. A broken rule prints the rule and the script that
// led to it, and aborts; so do a sanitizer report and a crash. A program that waits for input
// after the script's closing requests ends through the driver's run-out bound and counts as a
// broken rule, and one that never waits at all is caught by libFuzzer's -timeout.
//
// The script format. A script is a run of actions, each an opcode byte followed by its operand
// bytes; the bytes that end part way through an action are ignored, and at most 256 actions are
// played. The opcode's low four bits pick the action, its high four bits (v) a variant:
//
//   0-4    mouse       operands: aim, spot (a drag adds a second aim and spot, where it ends)
//                      v 0-5 move, 6-9 click, 10 press, 11 release, 12 double click,
//                      13 right click, 14-15 drag with the left button
//          aim         low three bits: 0 the edit box, 1 Plot, 2 Close, 3 the chart, 4 the box's
//                      OK, 5 the box's caption bar, 6 anywhere on the main window, 7 anywhere on
//                      the screen (the box's parts stand centred over the main window while no
//                      box is up)
//          spot        low nibble column, high nibble row, on a 16 x 16 grid that runs from 2
//                      pixels before the aim's rectangle to 2 pixels after it
//   5-7    key         operand: key, modulo 37: the digits 0-9, A C V X Z E Q, Minus, Period,
//                      Backspace, Delete, Left, Right, Up, Down, Home, End, Return (twice),
//                      Escape, Space (twice), Tab, Shift, Ctrl, Backspace, Delete
//                      v bit 0 with Shift, bit 1 with Ctrl; v bits 2-3: 0 or 1 press and release,
//                      2 press only (the key stays down: Shift and Ctrl so held apply to all that
//                      follows), 3 release only
//   8-9    text        operand: n; then n % 64 bytes, typed one by one: a character a key gives
//                      as that key (Return for CR and LF), any other byte as a character alone
//   10     paste       operand: n; n < 192: n bytes of text follow; n >= 192: (n - 191) * 256
//                      bytes made by repeating a pattern of (k % 8) + 1 bytes, where k and the
//                      pattern follow. v < 12 puts the text on the clipboard and presses Ctrl+V;
//                      v >= 12 only puts it on the clipboard
//   11-13  advance     operands: two bytes, little-endian, modulo 10001: that many milliseconds
//                      of the virtual clock pass
//   14     second start  v even: the program is started again in this process (a second
//                      instance); v odd: a raise request arrives at the running instance's
//                      socket, as a second instance in another process sends it
//   15     close request  v even: the desktop asks the main window to close; v odd: the front
//                      window (the box, when one is up)
//
// The modifiers and the left button stay as the last action left them. When the script is over,
// a close request goes to the box, if one is up, and then to the main window: the program must
// then end with exit code 0, leaving no window, context, drawing object, timer or memory block.
// Seeds are in fuzz/corpus/session; tests/session_replay replays them and every finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "fuzz/session/session_run.h"
#include "fuzz/session/session_script.h"
#include "platform/kernel/memory_checks.h"

namespace {

std::unique_ptr<session_fuzz::SessionPlace> place;
long long sessions = 0;
long long actionsPlayed = 0;

// On stderr, and appended to the file GRELVIAN_SESSION_FIGURES names, if any: with -fork every
// slice of a run is a process of its own, and the lines add up to the run's figures.
void PrintFigures() {
    std::fprintf(stderr, "session_fuzz: %lld sessions, %lld actions played\n", sessions,
                 actionsPlayed);
    if (const char* path = std::getenv("GRELVIAN_SESSION_FIGURES")) {
        if (std::FILE* figures = std::fopen(path, "a")) {
            std::fprintf(figures, "%lld %lld\n", sessions, actionsPlayed);
            std::fclose(figures);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetMovingBlocks(true);
    place = std::make_unique<session_fuzz::SessionPlace>(GRELVIAN_BUILD_DIR "/BKGND.BMP");
    std::atexit(PrintFigures);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<session_fuzz::Action> actions = session_fuzz::DecodeScript({data, size});
    const session_fuzz::SessionOutcome outcome = session_fuzz::RunSession(actions, *place);
    ++sessions;
    actionsPlayed += outcome.counts.actionsPlayed;
    if (!outcome.failure.empty()) {
        std::fprintf(stderr, "session_fuzz: %s\nThe script:\n%s", outcome.failure.c_str(),
                     session_fuzz::DescribeScript(actions).c_str());
        std::abort();
    }
    return 0;
}
