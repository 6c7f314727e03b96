// Focus, capture and the system-modal window, with their classic services.
#include "platform/window/input_state.h"

#include "classic/user.h"

namespace platform {
namespace {

HWND focus;
HWND capture;
HWND systemModal;

bool OwnedBySystemModal(const Window& topLevel) {
    // Ownership chains are short and cannot loop: an owner exists before what it owns.
    for (const Window* current = &topLevel; current; current = FindWindowRecord(current->owner)) {
        if (current->handle == systemModal) return true;
    }
    return false;
}

}  // namespace

bool AcceptsInput(const Window& window) {
    if (!IsEnabledChain(window)) return false;
    if (!systemModal || !FindWindowRecord(systemModal)) return true;
    return OwnedBySystemModal(TopLevelOf(window));
}

void ForgetInputStateOf(HWND hwnd) {
    if (focus == hwnd) focus = HWND{};
    if (capture == hwnd) capture = HWND{};
    if (systemModal == hwnd) systemModal = HWND{};
}

void ClearInputState() {
    focus = HWND{};
    capture = HWND{};
    systemModal = HWND{};
}

}  // namespace platform

HWND SetFocus(HWND hwnd) {
    using namespace platform;
    if (hwnd && !FindWindowRecord(hwnd)) return HWND{};
    const HWND previous = focus;
    if (previous == hwnd) return previous;
    if (previous && FindWindowRecord(previous)) SendMessage(previous, WM_KILLFOCUS, hwnd.value, 0);
    // The old window's handler may have destroyed the new one.
    if (hwnd && !FindWindowRecord(hwnd)) {
        focus = HWND{};
        return previous;
    }
    focus = hwnd;
    if (hwnd) SendMessage(hwnd, WM_SETFOCUS, previous.value, 0);
    return previous;
}

HWND GetFocus() { return platform::focus; }

HWND SetCapture(HWND hwnd) {
    using namespace platform;
    const HWND previous = capture;
    if (FindWindowRecord(hwnd)) capture = hwnd;
    return previous;
}

void ReleaseCapture() { platform::capture = HWND{}; }

HWND GetCapture() { return platform::capture; }

HWND SetSysModalWindow(HWND hwnd) {
    using namespace platform;
    const HWND previous = systemModal;
    if (!hwnd) {
        systemModal = HWND{};
        return previous;
    }
    Window* window = FindWindowRecord(hwnd);
    if (!window) return previous;
    systemModal = TopLevelOf(*window).handle;
    return previous;
}
