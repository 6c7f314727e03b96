// The classic message services: GetMessage, PeekMessage, WaitMessage, TranslateMessage,
// DispatchMessage, SendMessage, PostMessage and PostQuitMessage. Choosing and waiting for the
// next message is message_loop.cpp's; the queues are message_queue.cpp's.
#include "classic/user.h"
#include "platform/kernel/clock.h"
#include "platform/window/message_loop.h"
#include "platform/window/message_queue.h"
#include "platform/window/window_tree.h"

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    const MSG next = platform::NextMessageWaiting({hwnd, filterMin, filterMax});
    if (msg) *msg = next;
    return next.message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    const auto next =
        platform::NextMessage({hwnd, filterMin, filterMax}, (remove & PM_REMOVE) != 0);
    if (!next) return FALSE;
    if (msg) *msg = *next;
    return TRUE;
}

void WaitMessage() { platform::WaitUntilAnyMessage(); }

// The character a key press types travels in bits 16 to 23 of its lParam.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    const WPARAM character = static_cast<WPARAM>((static_cast<DWORD>(msg->lParam) >> 16) & 0xFF);
    if (character == 0) return FALSE;
    return PostMessage(msg->hwnd, WM_CHAR, character, msg->lParam);
}

LRESULT DispatchMessage(const MSG* msg) { return msg ? platform::Dispatch(*msg) : 0; }

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const platform::Window* window = platform::FindWindowRecord(hwnd);
    if (!window) return 0;
    return window->windowClass->procedure(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !platform::FindWindowRecord(hwnd)) return FALSE;
    platform::QueuePosted(
        platform::MakeMessage(hwnd, message, wParam, lParam, platform::CurrentClock().Now()));
    return TRUE;
}

void PostQuitMessage(int exitCode) { platform::RequestQuit(exitCode); }
