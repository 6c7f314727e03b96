// The two queues and the quit request behind GetMessage and PeekMessage.
#include "platform/window/message_queue.h"

#include <algorithm>
#include <deque>

namespace platform {
namespace {

std::deque<MSG> posted;
std::deque<MSG> input;
std::optional<int> quitCode;

std::optional<MSG> TakeFrom(std::deque<MSG>& queue, const MessageFilter& filter, bool remove) {
    const auto found = std::find_if(queue.begin(), queue.end(),
                                    [&](const MSG& msg) { return filter.Takes(msg.hwnd, msg.message); });
    if (found == queue.end()) return std::nullopt;
    const MSG taken = *found;
    if (remove) queue.erase(found);
    return taken;
}

}  // namespace

void QueuePosted(const MSG& msg) { posted.push_back(msg); }

void QueueInput(const MSG& msg) {
    if (msg.message == WM_MOUSEMOVE && !input.empty() && input.back().message == WM_MOUSEMOVE &&
        input.back().hwnd == msg.hwnd) {
        input.back() = msg;
        return;
    }
    input.push_back(msg);
}

std::optional<MSG> TakeQueued(const MessageFilter& filter, bool remove) {
    if (auto msg = TakeFrom(posted, filter, remove)) return msg;
    return TakeFrom(input, filter, remove);
}

bool HasInputQueued() { return !input.empty(); }

void ForgetMessagesFor(HWND hwnd) {
    const auto forWindow = [hwnd](const MSG& msg) { return msg.hwnd == hwnd; };
    std::erase_if(posted, forWindow);
    std::erase_if(input, forWindow);
}

void RequestQuit(int exitCode) { quitCode = exitCode; }

std::optional<MSG> TakeQuit(bool remove) {
    if (!quitCode) return std::nullopt;
    MSG msg{};
    msg.message = WM_QUIT;
    msg.wParam = static_cast<WPARAM>(*quitCode);
    if (remove) quitCode.reset();
    return msg;
}

void ClearMessageQueue() {
    posted.clear();
    input.clear();
    quitCode.reset();
}

}  // namespace platform
