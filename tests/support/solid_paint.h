// The paint of the screen tests' plain windows: the whole client area in one colour, so that a
// pixel read back from the server tells which window is on top. Header-only, on the classic API.
#pragma once

#include "classic/classic.h"

inline void PaintSolid(HWND hwnd, COLORREF colour) {
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &paint);
}
