// GetMessage and its relatives. The order in which a message is chosen: posted messages, the quit
// request, input, then WM_PAINT for the first window with something to paint (parents before
// children), then WM_TIMER for a due timer. With nothing to take, the loop sleeps in the display
// until input arrives or the next timer is due: it never polls in a loop.
//
// Leans on the display for sleeping and on input_routing for turning events into messages.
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
    Display& display = CurrentDisplay();
    while (auto event = display.WaitInput(display.GetClock().Now())) QueueInput(*event);
}

std::optional<MSG> NextMessage(const MessageFilter& filter, bool remove) {
    if (auto msg = TakePosted(filter, remove)) return msg;
    if (auto quit = TakeQuit(remove)) return quit;
    if (!HasInputQueued()) TakeWaitingInput();
    if (auto msg = TakeInput(filter, remove)) return msg;
    const std::uint32_t now = CurrentClock().Now();
    if (Window* window = NextWindowToPaint(filter))
        return MakeMessage(window->handle, WM_PAINT, 0, 0, now);
    return TakeDueTimer(now, filter, remove);
}

MessageFilter MakeFilter(HWND hwnd, UINT filterMin, UINT filterMax) {
    return {hwnd, filterMin, filterMax};
}

void WaitFor(const MessageFilter& filter) {
    if (auto event = CurrentDisplay().WaitInput(NextTimerDue(filter))) QueueInput(*event);
}

}  // namespace

void WaitInputOnce() { WaitFor(MessageFilter{}); }

InnerMessage TakeInnerMessage(MSG& msg, bool wait) {
    if (wait) {
        if (GetMessage(&msg, HWND{}, 0, 0)) return InnerMessage::Message;
    } else {
        if (!PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) return InnerMessage::None;
        if (msg.message != WM_QUIT) return InnerMessage::Message;
    }
    PostQuitMessage(static_cast<int>(msg.wParam));
    return InnerMessage::Ending;
}

}  // namespace platform

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    using namespace platform;
    const MessageFilter filter = MakeFilter(hwnd, filterMin, filterMax);
    for (;;) {
        if (auto next = NextMessage(filter, true)) {
            if (msg) *msg = *next;
            return next->message == WM_QUIT ? FALSE : TRUE;
        }
        WaitFor(filter);
    }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    using namespace platform;
    auto next = NextMessage(MakeFilter(hwnd, filterMin, filterMax), (remove & PM_REMOVE) != 0);
    if (!next) return FALSE;
    if (msg) *msg = *next;
    return TRUE;
}

void WaitMessage() {
    using namespace platform;
    const MessageFilter everything{};
    while (!NextMessage(everything, false)) WaitInputOnce();
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    const WPARAM character = static_cast<WPARAM>((static_cast<DWORD>(msg->lParam) >> 16) & 0xFF);
    if (character == 0) return FALSE;
    return PostMessage(msg->hwnd, WM_CHAR, character, msg->lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
    using namespace platform;
    if (!msg) return 0;
    if (msg->message == WM_TIMER) {
        if (TIMERPROC procedure = TimerProcedure(msg->lParam)) {
            procedure(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
            return 0;
        }
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace platform;
    Window* window = FindWindowRecord(hwnd);
    if (!window) return 0;
    return window->windowClass->procedure(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace platform;
    if (hwnd && !FindWindowRecord(hwnd)) return FALSE;
    QueuePosted(MakeMessage(hwnd, message, wParam, lParam, CurrentClock().Now()));
    return TRUE;
}

void PostQuitMessage(int exitCode) { platform::RequestQuit(exitCode); }
