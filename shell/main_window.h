// Start-up and the main window: one instance, the background picture from the executable's own
// directory, the borderless main window with its four controls, and the message loop.
#pragma once

#include "classic/classic.h"
#include "picture/dib.h"

constexpr int MODULE_PATH_SIZE = 256;

extern HINSTANCE hInst;
extern HWND hwndMain;
extern char modulePath[MODULE_PATH_SIZE];
// The background picture, constructed empty before WinMain runs and freed at its end.
extern Dib background;
// The palette made from the picture; 0 when none could be made. Owned and deleted by WinMain.
extern HPALETTE backgroundPalette;

LRESULT MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
