// MessageBox: lays the box out, centres it over its owner and runs a modal message loop until the
// box is ended. The loop dispatches every message, so the owner keeps getting its paints and
// timer ticks (an animation goes on behind the box), but the owner is disabled meanwhile and so
// takes no input.
//
// Leans on the box window (message_box_window.h) and the classic queue calls. Only MB_OK exists:
// every type shows a single OK button.
#include <algorithm>
#include <string>

#include "classic/user.h"
#include "platform/controls/drawing.h"
#include "platform/controls/message_box_layout.h"
#include "platform/controls/message_box_window.h"
#include "platform/gdi/context.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {

// The box must be measured before it exists, so measure in a context of its own.
class MeasuringContext {
public:
    MeasuringContext() : scratch(1, 1), hdc(OpenContext(scratch, 0, 0, scratch.Bounds())) {}
    ~MeasuringContext() { CloseContext(hdc); }
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;
    HDC Get() const { return hdc; }

private:
    Surface scratch;
    HDC hdc;
};

MessageBoxLayout LayOut(std::string_view text, std::string_view caption) {
    const MeasuringContext measuring;
    const int maxTextWidth =
        std::max(100, GetSystemMetrics(SM_CXSCREEN) * 5 / 8 - 2 * MESSAGE_BOX_MARGIN);
    const int lineHeight = HIWORD(GetTextExtent(measuring.Get(), "M", 1));
    return LayoutMessageBox(text, caption, maxTextWidth, lineHeight, [&](std::string_view part) {
        return TextWidth(measuring.Get(), part);
    });
}

// Centred over the owner's window, or over the screen without one; kept on the screen.
POINT CentredPosition(HWND owner, int width, int height) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT area{0, 0, static_cast<SHORT>(screenWidth), static_cast<SHORT>(screenHeight)};
    RECT ownerArea{};
    if (owner && GetWindowRect(owner, &ownerArea)) area = ownerArea;
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    x = std::clamp(x, 0, std::max(0, screenWidth - width));
    y = std::clamp(y, 0, std::max(0, screenHeight - height));
    return {static_cast<SHORT>(x), static_cast<SHORT>(y)};
}

// Enter and Escape end the box whichever of its windows has the focus; Space is the OK
// button's own key.
bool IsEndingKey(HWND box, const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    if (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE) return false;
    return msg.hwnd == box || GetParent(msg.hwnd) == box;
}

}  // namespace

}  // namespace platform

int MessageBox(HWND owner, const char* text, const char* caption, UINT /*type*/) {
    using namespace platform;
    const HWND previousFocus = GetFocus();
    const MessageBoxLayout layout = LayOut(text ? text : "", caption ? caption : "Error");
    const POINT position = CentredPosition(owner, layout.width, layout.height);
    const HWND box =
        CreateMessageBoxWindow(owner, layout, caption ? caption : "Error", position.x, position.y);
    if (!box) return 0;

    if (owner) EnableWindow(owner, FALSE);
    ShowWindow(box, SW_SHOW);
    SetFocus(MessageBoxButton(box));

    int result = 0;
    MSG msg{};
    while (true) {
        const MessageBoxProgress progress = MessageBoxProgressOf(box);
        if (progress == MessageBoxProgress::Gone) break;
        if (progress == MessageBoxProgress::Ended) {
            result = MessageBoxResult(box);
            break;
        }
        // The program is ending: the quit message stays for the loop that ends it.
        if (TakeInnerMessage(msg, true) == InnerMessage::Ending) break;
        if (IsEndingKey(box, msg)) {
            EndMessageBox(box, IDOK);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }

    // The owner is enabled again before the box goes, so that it can take the focus back.
    if (owner) EnableWindow(owner, TRUE);
    if (IsWindow(box)) DestroyWindow(box);
    if (previousFocus && IsWindow(previousFocus)) SetFocus(previousFocus);
    return result;
}
