// The "edit" window class: a single-line text box with a blinking caret, selection by keyboard
// and mouse, the desktop clipboard, and no text wider than the box (there is no scrolling, so a
// character or pasted text that would not fit is refused or cut).
//
// It tells its parent of changes with WM_COMMAND: wParam its identifier, lParam
// MAKELPARAM(its handle, one of the EN_ codes below). Tab and Enter are left to whoever wants them.
// FIXME: ES_AUTOHSCROLL is not honoured; such a box, too, takes only what fits its width.
#pragma once

#include "classic/types.h"

namespace platform {

class EditBuffer;

constexpr const char* EDIT_CLASS = "edit";

constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_MAXTEXT = 0x0501;  // input refused because it would not fit

// Space between the text area's edges and the text, in pixels.
constexpr int EDIT_MARGIN = 2;
constexpr UINT CARET_TIMER_ID = 1;
constexpr UINT CARET_BLINK_MS = 500;

// Registers the class; forgets the state of edit boxes made before a reset of the window system.
void RegisterEditClass();

// The text, caret and selection behind an edit box, for test drivers that check them after each
// step; null for a window that is not an edit box.
const EditBuffer* FindEditBuffer(HWND edit);

}  // namespace platform
