// Focus, capture and the system-modal window; the classic services are in input_services.cpp.
#include "platform/window/input_state.h"

#include "classic/user.h"
#include "platform/window/display.h"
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

HWND MoveFocus(HWND hwnd) {
    const HWND previous = owners->focus;
    if (previous == hwnd) return previous;
    if (previous && FindWindowRecord(previous)) SendMessage(previous, WM_KILLFOCUS, hwnd.value, 0);
    // The old window's handler may have destroyed the new one.
    if (hwnd && !FindWindowRecord(hwnd)) {
        owners->focus = HWND{};
        return previous;
    }
    owners->focus = hwnd;
    // Focus moving into another top-level window takes the desktop's keyboard with it: after a
    // message box, its owner has the keyboard again.
    if (hwnd) {
        const Window& top = TopLevelOf(*FindWindowRecord(hwnd));
        const Window* previousRecord = previous ? FindWindowRecord(previous) : nullptr;
        if (!previousRecord || &TopLevelOf(*previousRecord) != &top)
            CurrentDisplay().Activate(top.displayWindow);
    }
    if (hwnd) SendMessage(hwnd, WM_SETFOCUS, previous.value, 0);
    return previous;
}

HWND FocusWindow() { return owners->focus; }

HWND CaptureWindow() { return owners->capture; }

HWND SetCaptureWindow(HWND hwnd) {
    const HWND previous = owners->capture;
    owners->capture = hwnd;
    return previous;
}

HWND SetSystemModal(const Window* window) {
    const HWND previous = owners->systemModal;
    owners->systemModal = window ? TopLevelOf(*window).handle : HWND{};
    return previous;
}

HWND SystemModalWindow() { return owners->systemModal; }

}  // namespace platform
