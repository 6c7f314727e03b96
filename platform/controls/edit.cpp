// The single-line edit box's window procedure: keys, characters, mouse selection, the clipboard,
// the caret timer and the text messages. The text lives here, in an EditBuffer; WM_SETTEXT,
// WM_GETTEXT and WM_GETTEXTLENGTH reach it, so SetWindowText and GetWindowText work as usual.
#include "platform/controls/edit.h"

#include <string>

#include "classic/user.h"
#include "platform/controls/drawing.h"
#include "platform/controls/edit_buffer.h"
#include "platform/controls/edit_view.h"
#include "platform/controls/window_state_table.h"
#include "platform/window/display.h"
#include "platform/window/message_text.h"
#include "platform/window/timers.h"

namespace platform {

namespace {

struct EditState {
    EditBuffer buffer;
    bool focused = false;
    bool caretOn = false;
};

WindowStateTable<EditState> edits;

bool KeyDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// A drag selects while the box holds the capture; a capture taken away ends it.
bool MouseSelecting(HWND hwnd) { return GetCapture() == hwnd; }

// Measuring needs a context with the box's font; a fresh one holds the system font.
struct Measuring {
    explicit Measuring(HWND hwnd) : context(hwnd) {
        GetClientRect(hwnd, &client);
        view = MeasureEditView(context.Get(), client);
    }
    WindowContext context;
    RECT client{};
    EditView view;
};

// The parent may destroy the box while it handles a notification: callers look the state up
// again afterwards.
void Notify(HWND hwnd, WORD code) {
    const HWND parent = GetParent(hwnd);
    if (parent)
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                    MAKELPARAM(hwnd.value, code));
}

// After every edit or caret move the caret shows at once and its blink period starts again.
void ShowChange(HWND hwnd, EditState& state) {
    if (state.focused) {
        state.caretOn = true;
        // The blink may wait a fifth of its period for another timer's wake, an animation's tick
        // say, rather than wake the program once more.
        platform::StartTimer(hwnd, CARET_TIMER_ID, CARET_BLINK_MS, nullptr, CARET_BLINK_MS / 5);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Inserts typed or pasted text, cut to what fits; tells the parent what happened.
void InsertText(HWND hwnd, EditState& state, std::string_view text) {
    const std::string wanted = SingleLinePart(text);
    if (wanted.empty()) return;
    std::size_t kept = 0;
    {
        const Measuring measuring(hwnd);
        kept = state.buffer.Insert(wanted, [&](std::string_view candidate) {
            return TextFits(measuring.context.Get(), measuring.view, candidate);
        });
    }
    ShowChange(hwnd, state);
    if (kept > 0) Notify(hwnd, EN_CHANGE);
    if (kept < wanted.size() && edits.Find(hwnd)) Notify(hwnd, EN_MAXTEXT);
}

void Paint(HWND hwnd, const EditState& state) {
    const PaintContext paint(hwnd);
    if (!paint.Get()) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    const EditView view = MeasureEditView(paint.Get(), client);
    PaintEditView(paint.Get(), client, view, state.buffer,
                  {state.focused, state.focused && state.caretOn});
}

void MoveCaretToMouse(HWND hwnd, EditState& state, LPARAM lParam, bool extend) {
    const int x = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
    const Measuring measuring(hwnd);
    state.buffer.MoveTo(
        PositionAtX(measuring.context.Get(), measuring.view, state.buffer.Text(), x), extend);
}

// Ctrl with a letter: the clipboard and select-all. Returns whether the key was one of them.
bool HandleControlKey(HWND hwnd, EditState& state, WPARAM key) {
    switch (key) {
    case 'A':
        state.buffer.SelectAll();
        ShowChange(hwnd, state);
        return true;
    case 'C':
        if (state.buffer.HasSelection())
            CurrentDisplay().SetClipboardText(state.buffer.SelectedText());
        return true;
    case 'X':
        if (!state.buffer.HasSelection()) return true;
        CurrentDisplay().SetClipboardText(state.buffer.SelectedText());
        state.buffer.DeleteSelection();
        ShowChange(hwnd, state);
        Notify(hwnd, EN_CHANGE);
        return true;
    case 'V': InsertText(hwnd, state, CurrentDisplay().ClipboardText()); return true;
    default: return false;
    }
}

void HandleKeyDown(HWND hwnd, EditState& state, WPARAM key) {
    const bool shift = KeyDown(VK_SHIFT);
    if (KeyDown(VK_CONTROL) && HandleControlKey(hwnd, state, key)) return;
    bool changed = false;
    switch (key) {
    case VK_LEFT: state.buffer.MoveLeft(shift); break;
    case VK_RIGHT: state.buffer.MoveRight(shift); break;
    case VK_HOME: state.buffer.MoveHome(shift); break;
    case VK_END: state.buffer.MoveEnd(shift); break;
    case VK_BACK: changed = state.buffer.DeleteBackward(); break;
    case VK_DELETE: changed = state.buffer.DeleteForward(); break;
    default: return;
    }
    ShowChange(hwnd, state);
    if (changed) Notify(hwnd, EN_CHANGE);
}

LRESULT HandleTextMessage(HWND hwnd, EditState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        state.buffer.SetText(SetTextArgument(lParam));
        ShowChange(hwnd, state);
        return TRUE;
    case WM_GETTEXT: return CopyTextToGetText(wParam, lParam, state.buffer.Text());
    default:  // WM_GETTEXTLENGTH
        return static_cast<LRESULT>(state.buffer.Text().size());
    }
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        EditState& state = edits.Create(hwnd);
        state.buffer.SetText(CreationText(lParam));
        return 0;
    }
    EditState* state = edits.Find(hwnd);
    if (!state) return DefWindowProc(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_NCDESTROY: edits.Remove(hwnd); break;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return HandleTextMessage(hwnd, *state, message, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *state); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers the whole box
    case WM_SETFOCUS:
        state->focused = true;
        ShowChange(hwnd, *state);
        Notify(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        state->caretOn = false;
        KillTimer(hwnd, CARET_TIMER_ID);
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_TIMER:
        if (wParam != CARET_TIMER_ID) break;
        state->caretOn = state->focused && !state->caretOn;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_CHAR: {
        // Control codes (Backspace, Enter, Tab, Ctrl with a letter) are keys, handled as WM_KEYDOWN
        // or not at all; only printable characters are typed.
        const auto character = static_cast<unsigned char>(wParam);
        if (wParam > 0xFF || character < 0x20 || character == 0x7F || KeyDown(VK_CONTROL)) return 0;
        InsertText(hwnd, *state, std::string(1, static_cast<char>(character)));
        return 0;
    }
    case WM_KEYDOWN: HandleKeyDown(hwnd, *state, wParam); return 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != hwnd) SetFocus(hwnd);
        state = edits.Find(hwnd);  // focus notifications ran in between
        if (!state) return 0;
        MoveCaretToMouse(hwnd, *state, lParam, (wParam & MK_SHIFT) != 0);
        SetCapture(hwnd);
        ShowChange(hwnd, *state);
        return 0;
    case WM_MOUSEMOVE:
        if (!MouseSelecting(hwnd)) return 0;
        MoveCaretToMouse(hwnd, *state, lParam, true);
        ShowChange(hwnd, *state);
        return 0;
    case WM_LBUTTONUP:
        if (MouseSelecting(hwnd)) ReleaseCapture();
        return 0;
    case WM_LBUTTONDBLCLK:
        if (GetFocus() != hwnd) SetFocus(hwnd);
        state = edits.Find(hwnd);
        if (!state) return 0;
        state->buffer.SelectAll();
        ShowChange(hwnd, *state);
        return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

const EditBuffer* FindEditBuffer(HWND edit) {
    const EditState* state = edits.Find(edit);
    return state ? &state->buffer : nullptr;
}

void RegisterEditClass() {
    edits.Clear();
    WNDCLASS windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = EditProc;
    windowClass.hCursor = LoadCursor(HINSTANCE{}, IDC_IBEAM);
    windowClass.lpszClassName = EDIT_CLASS;
    RegisterClass(&windowClass);
}

}  // namespace platform
