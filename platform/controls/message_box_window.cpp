// The message box window's procedure and painting; see message_box_window.h. The box draws its
// own frame and caption bar: top-level windows of this window system have no non-client area.
#include "platform/controls/message_box_window.h"

#include <string>

#include "classic/user.h"
#include "platform/controls/button.h"
#include "platform/controls/drawing.h"
#include "platform/controls/window_state_table.h"

namespace platform {

namespace {

// What the procedure, the painting and the modal loop share about one box. The entry is made
// during WM_CREATE, but layout, caption and button are filled in only after CreateWindow has
// returned.
struct MessageBoxState {
    MessageBoxLayout layout;
    std::string caption;
    HWND okButton;
    bool ended = false;
    int result = 0;
};

// Keyed by window handle. An entry lasts from WM_CREATE to WM_NCDESTROY, so a failed lookup is how
// the functions below recognise a box that is gone.
WindowStateTable<MessageBoxState> boxes;

void DrawCentred(HDC hdc, const std::string& text, int left, int right, int top) {
    const int width = TextWidth(hdc, text);
    // A text wider than the span makes the offset negative and sticks out on both sides.
    TextOut(hdc, left + (right - left - width) / 2, top, text.c_str(),
            static_cast<int>(text.size()));
}

void Paint(HWND hwnd, const MessageBoxState& state) {
    const PaintContext paint(hwnd);
    const HDC hdc = paint.Get();
    if (!hdc) return;
    const MessageBoxLayout& layout = state.layout;
    // Frame and the line under the caption bar are what the black fill leaves uncovered.
    FillColor(hdc, 0, 0, layout.width, layout.height, GetSysColor(COLOR_WINDOWFRAME));
    const Rect& bar = layout.captionBar;
    FillColor(hdc, bar.left, bar.top, bar.right, bar.bottom, GetSysColor(COLOR_ACTIVECAPTION));
    // Starting one pixel below bar.bottom leaves that row black as the separating line: the bar
    // covers rows 1 to 20, row 21 stays, and the body begins at 22.
    FillColor(hdc, MESSAGE_BOX_FRAME, bar.bottom + 1, layout.width - MESSAGE_BOX_FRAME,
              layout.height - MESSAGE_BOX_FRAME, GetSysColor(COLOR_WINDOW));

    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_CAPTIONTEXT));
    const int captionHeight = HIWORD(GetTextExtent(hdc, "M", 1));
    DrawCentred(hdc, state.caption, bar.left, bar.right,
                bar.top + (bar.Height() - captionHeight) / 2);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    int y = layout.textBlock.top;
    for (const std::string& line : layout.lines) {
        DrawCentred(hdc, line, layout.textBlock.left, layout.textBlock.right, y);
        // Must advance by the same line height the layout used for textBlock, or the lines would
        // run into the button or leave a gap above it.
        y += layout.lineHeight;
    }
}

LRESULT MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // The entry has to exist before CreateWindow returns, because CreateMessageBoxWindow looks
        // it up straight afterwards.
        boxes.Create(hwnd);
        return 0;
    }
    MessageBoxState* state = boxes.Find(hwnd);
    if (!state) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    // The state pointer is not to be used after this; the break still passes the message on to
    // DefWindowProc.
    case WM_NCDESTROY: boxes.Remove(hwnd); break;
    case WM_PAINT: Paint(hwnd, *state); return 0;
    // Nonzero reports the background as erased. Paint fills the whole box itself, so erasing first
    // would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
        // The keyboard belongs to the button, whatever part of the box was clicked.
        if (IsWindow(state->okButton)) SetFocus(state->okButton);
        return 0;
    case WM_COMMAND:
        // The OK button was created with IDOK as its identifier, which comes back here in wParam.
        if (wParam == IDOK) EndMessageBox(hwnd, IDOK);
        return 0;
    case WM_CLOSE:
        // The loop that runs the box destroys it; closing only ends it, as OK would.
        EndMessageBox(hwnd, IDOK);
        return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterMessageBoxClass() {
    boxes.Clear();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = MessageBoxProc;
    windowClass.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    windowClass.lpszClassName = MESSAGE_BOX_CLASS;
    RegisterClass(&windowClass);
}

HWND CreateMessageBoxWindow(HWND owner, const MessageBoxLayout& layout, std::string_view caption,
                            int x, int y) {
    const std::string name(caption);
    // Created without WS_VISIBLE, so the box stays hidden while its state is still being filled
    // in; the caller shows it.
    const HWND box = CreateWindow(MESSAGE_BOX_CLASS, name.c_str(), WS_POPUP, x, y, layout.width,
                                  layout.height, owner, HMENU{}, HINSTANCE{}, nullptr);
    MessageBoxState* state = boxes.Find(box);
    // A refused window has no entry, so this one test covers a failed creation and a missing
    // state.
    if (!state) return HWND{};
    state->layout = layout;
    state->caption = name;
    const Rect& button = layout.okButton;
    // The button's coordinates are relative to the box's client area. As the box has no non-client
    // area, the layout's rectangle can be used unchanged.
    state->okButton = CreateWindow(BUTTON_CLASS, "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                                   button.left, button.top, button.Width(), button.Height(), box,
                                   HMENU{static_cast<WORD>(IDOK)}, HINSTANCE{}, nullptr);
    return box;
}

HWND MessageBoxButton(HWND box) {
    const MessageBoxState* state = boxes.Find(box);
    return state ? state->okButton : HWND{};
}

std::vector<std::string> MessageBoxLines(HWND box) {
    const MessageBoxState* state = boxes.Find(box);
    return state ? state->layout.lines : std::vector<std::string>{};
}

MessageBoxProgress MessageBoxProgressOf(HWND box) {
    const MessageBoxState* state = boxes.Find(box);
    if (!state) return MessageBoxProgress::Gone;
    return state->ended ? MessageBoxProgress::Ended : MessageBoxProgress::Open;
}

// Only records the end: the window stays until the modal loop sees the flag and destroys it. The
// first call wins, so a later one cannot change the result, and a call for a box already gone does
// nothing.
void EndMessageBox(HWND box, int result) {
    MessageBoxState* state = boxes.Find(box);
    if (!state || state->ended) return;
    state->ended = true;
    state->result = result;
}

// Returns 0 both for a box that is gone and for one still open, so ask MessageBoxProgressOf first
// to tell these from a real result.
int MessageBoxResult(HWND box) {
    const MessageBoxState* state = boxes.Find(box);
    return state ? state->result : 0;
}

}  // namespace platform
