// The experiment controller: the main window's message handler and the routines it calls to
// paint the window, read the typed percentage, run an experiment behind "Please Wait" and animate
// its result one point per 100 ms timer tick.
#pragma once

#include "classic/classic.h"

// The last accepted percentage to discard, 0 to 99.
extern SHORT discardPercent;

// Exported by name from the executable. Non-zero when the message was handled here.
extern "C" BOOL MAINDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void PaintMainWindow(HWND hwnd);
void ShowPleaseWait(HWND hwnd);
// 1 with `out` set when the edit box holds a whole number from low to high, else 0 with `out`
// untouched.
BOOL ReadPercentage(HWND edit, SHORT& out, SHORT low, SHORT high);
int ShowRangeError(HWND hwnd);
SHORT StartExperiment(SHORT discard);
