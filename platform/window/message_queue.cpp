// The two queues and the quit request behind GetMessage and PeekMessage.
#include "platform/window/message_queue.h"

#include <algorithm>
#include <deque>

namespace platform {
namespace {

std::deque<MSG> posted;
std::deque<InputEvent> input;
std::optional<int> quitCode;

}  // namespace

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD time, POINT point) {
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = time;
    msg.pt = point;
    return msg;
}

void QueuePosted(const MSG& msg) { posted.push_back(msg); }

std::optional<MSG> TakePosted(const MessageFilter& filter, bool remove) {
    const auto found = std::find_if(posted.begin(), posted.end(), [&](const MSG& msg) {
        return filter.Takes(msg.hwnd, msg.message);
    });
    if (found == posted.end()) return std::nullopt;
    const MSG taken = *found;
    if (remove) posted.erase(found);
    return taken;
}

void ForgetMessagesFor(HWND hwnd) {
    std::erase_if(posted, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
}

void QueueInput(const InputEvent& event) {
    if (event.kind == InputKind::MouseMove && !input.empty() &&
        input.back().kind == InputKind::MouseMove && input.back().window == event.window) {
        input.back() = event;
        return;
    }
    input.push_back(event);
}

bool HasInputQueued() { return !input.empty(); }

const InputEvent& FirstInput() { return input.front(); }

void DropFirstInput() { input.pop_front(); }

void RequestQuit(int exitCode) { quitCode = exitCode; }

std::optional<MSG> TakeQuit(bool remove) {
    if (!quitCode) return std::nullopt;
    const MSG msg = MakeMessage(HWND{}, WM_QUIT, static_cast<WPARAM>(*quitCode), 0, 0);
    if (remove) quitCode.reset();
    return msg;
}

void ClearMessageQueue() {
    posted.clear();
    input.clear();
    quitCode.reset();
}

}  // namespace platform
