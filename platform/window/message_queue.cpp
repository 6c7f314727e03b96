// The two queues and the quit request behind GetMessage and PeekMessage.
#include "platform/window/message_queue.h"

#include <algorithm>
#include <deque>

#include "platform/window/window_state.h"

namespace platform {
namespace {

// Posted messages, input events not yet taken, and the quit request.
struct Queue {
    std::deque<MSG> posted;
    std::deque<InputEvent> input;
    // An optional, because 0 is a valid exit code and must differ from no request. A second
    // request before the first is taken replaces its code.
    std::optional<int> quitCode;
};
ResettableState<Queue> queue;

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

void QueuePosted(const MSG& msg) { queue->posted.push_back(msg); }

std::optional<MSG> TakePosted(const MessageFilter& filter, bool remove) {
    // The oldest match wins; messages the filter refuses keep their places for a later call.
    const auto found =
        std::find_if(queue->posted.begin(), queue->posted.end(),
                     [&](const MSG& msg) { return filter.Takes(msg.hwnd, msg.message); });
    if (found == queue->posted.end()) return std::nullopt;
    // Copied before the erase, which invalidates the iterator.
    const MSG taken = *found;
    if (remove) queue->posted.erase(found);
    return taken;
}

void ForgetMessagesFor(HWND hwnd) {
    // Messages already posted would otherwise still be handed out with the handle of a window that
    // is gone.
    std::erase_if(queue->posted, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
}

void QueueInput(const InputEvent& event) {
    // Only the last entry is compared, so a move is not merged across another event: move, button
    // press, move stays three entries, and the press keeps its place between the two positions.
    if (event.kind == InputKind::MouseMove && !queue->input.empty() &&
        queue->input.back().kind == InputKind::MouseMove &&
        queue->input.back().window == event.window) {
        queue->input.back() = event;
        return;
    }
    queue->input.push_back(event);
}

bool HasInputQueued() { return !queue->input.empty(); }

// Needs a non-empty queue, so ask HasInputQueued first. The reference ends with DropFirstInput;
// copy what is needed later.
const InputEvent& FirstInput() { return queue->input.front(); }

void DropFirstInput() { queue->input.pop_front(); }

void RequestQuit(int exitCode) { queue->quitCode = exitCode; }

// Takes no filter: a quit request is handed out even to a caller that asked for one window or a
// narrow range of messages.
std::optional<MSG> TakeQuit(bool remove) {
    if (!queue->quitCode) return std::nullopt;
    const MSG msg = MakeMessage(HWND{}, WM_QUIT, static_cast<WPARAM>(*queue->quitCode), 0, 0);
    if (remove) queue->quitCode.reset();
    return msg;
}

}  // namespace platform
