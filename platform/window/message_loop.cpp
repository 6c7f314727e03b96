// What GetMessage and its relatives take next, and the waiting; see message_loop.h.
//
// Leans on the display for sleeping and on input_routing for turning events into messages.
#include "platform/window/message_loop.h"

#include <optional>

#include "classic/user.h"
#include "platform/kernel/clock.h"
#include "platform/window/display.h"
#include "platform/window/input_routing.h"
#include "platform/window/message_queue.h"
#include "platform/window/painting.h"
#include "platform/window/timers.h"
#include "platform/window/window_system.h"
#include "platform/window/window_tree.h"

namespace platform {
namespace {

// Moves the events that are already there into the queue, without waiting.
void TakeWaitingInput() {
    // Each event goes through QueueInput, so a run of moves over one window that piled up while
    // the program was busy ends as a single entry.
    Display& display = CurrentDisplay();
    while (auto event = display.WaitInput(display.GetClock().Now())) QueueInput(*event);
}

}  // namespace

// The order of these steps is the priority of the messages: each later source is asked when the
// earlier ones gave nothing.
std::optional<MSG> NextMessage(const MessageFilter& filter, bool remove) {
    if (auto msg = TakePosted(filter, remove)) return msg;
    if (auto quit = TakeQuit(remove)) return quit;
    // The display is asked only once the queue has run dry; events already queued are older and
    // have to be taken first.
    if (!HasInputQueued()) TakeWaitingInput();
    if (auto msg = TakeInput(filter, remove)) return msg;
    const std::uint32_t now = CurrentClock().Now();
    // remove has no effect on WM_PAINT. The window keeps its invalid area until BeginPaint or
    // ValidateRect clears it, so a procedure that does neither is handed the same message again.
    if (Window* window = NextWindowToPaint(filter))
        return MakeMessage(window->handle, WM_PAINT, 0, 0, now);
    return TakeDueTimer(now, filter, remove);
}

void WaitFor(const MessageFilter& filter) {
    // When the sleep ends without an event, a timer may be due; callers therefore look for a
    // message again instead of expecting input.
    if (auto event = CurrentDisplay().WaitInput(NextTimerWake(filter))) QueueInput(*event);
}

void WaitInputOnce() { WaitFor(MessageFilter{}); }

InnerMessage TakeInnerMessage(MSG& msg, bool wait) {
    if (wait) {
        if (GetMessage(&msg, HWND{}, 0, 0)) return InnerMessage::Message;
    } else {
        // PeekMessage returns TRUE for WM_QUIT as well, where GetMessage returns FALSE, hence the
        // extra test on this branch.
        if (!PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) return InnerMessage::None;
        if (msg.message != WM_QUIT) return InnerMessage::Message;
    }
    // Taking WM_QUIT cleared the request. It is made again with the same exit code, so that the
    // loop around this one ends too.
    PostQuitMessage(static_cast<int>(msg.wParam));
    return InnerMessage::Ending;
}

MSG NextMessageWaiting(const MessageFilter& filter) {
    for (;;) {
        if (auto next = NextMessage(filter, true)) return *next;
        WaitFor(filter);
    }
}

void WaitUntilAnyMessage() {
    const MessageFilter everything{};
    while (!NextMessage(everything, false)) WaitInputOnce();
}

LRESULT Dispatch(const MSG& msg) {
    if (msg.message == WM_TIMER) {
        // lParam holds the timer's name, not an address. If the timer was killed after its message
        // was taken, the name is no longer found and the message goes on to SendMessage.
        if (TIMERPROC procedure = TimerProcedure(msg.lParam)) {
            procedure(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
            return 0;
        }
    }
    return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

}  // namespace platform
