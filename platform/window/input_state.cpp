// Focus, capture and the system-modal window, with their classic services.
#include "platform/window/input_state.h"

#include "classic/user.h"
#include "platform/window/window_state.h"

namespace platform {
namespace {

// The windows that hold the focus, the capture and the system-modal place.
struct Owners {
    HWND focus;
    HWND capture;
    HWND systemModal;
};
ResettableState<Owners> owners;

bool OwnedBySystemModal(const Window& topLevel) {
    // Ownership chains are short and cannot loop: an owner exists before what it owns.
    for (const Window* current = &topLevel; current; current = FindWindowRecord(current->owner)) {
        if (current->handle == owners->systemModal) return true;
    }
    return false;
}

}  // namespace

bool AcceptsInput(const Window& window) {
    if (!IsEnabledChain(window)) return false;
    if (!owners->systemModal || !FindWindowRecord(owners->systemModal)) return true;
    return OwnedBySystemModal(TopLevelOf(window));
}

void ForgetInputStateOf(HWND hwnd) {
    if (owners->focus == hwnd) owners->focus = HWND{};
    if (owners->capture == hwnd) owners->capture = HWND{};
    if (owners->systemModal == hwnd) owners->systemModal = HWND{};
}

}  // namespace platform

HWND SetFocus(HWND hwnd) {
    using namespace platform;
    if (hwnd && !FindWindowRecord(hwnd)) return HWND{};
    const HWND previous = owners->focus;
    if (previous == hwnd) return previous;
    if (previous && FindWindowRecord(previous)) SendMessage(previous, WM_KILLFOCUS, hwnd.value, 0);
    // The old window's handler may have destroyed the new one.
    if (hwnd && !FindWindowRecord(hwnd)) {
        owners->focus = HWND{};
        return previous;
    }
    owners->focus = hwnd;
    if (hwnd) SendMessage(hwnd, WM_SETFOCUS, previous.value, 0);
    return previous;
}

HWND GetFocus() { return platform::owners->focus; }

HWND SetCapture(HWND hwnd) {
    using namespace platform;
    const HWND previous = owners->capture;
    if (FindWindowRecord(hwnd)) owners->capture = hwnd;
    return previous;
}

void ReleaseCapture() { platform::owners->capture = HWND{}; }

HWND GetCapture() { return platform::owners->capture; }

HWND SetSysModalWindow(HWND hwnd) {
    using namespace platform;
    const HWND previous = owners->systemModal;
    if (!hwnd) {
        owners->systemModal = HWND{};
        return previous;
    }
    Window* window = FindWindowRecord(hwnd);
    if (!window) return previous;
    owners->systemModal = TopLevelOf(*window).handle;
    return previous;
}
