// Scoped ownership of the classic drawing resources the controls use: a window's context, a
// paint context, a created drawing object and an object selected for a while. Each gives its
// resource back in its destructor, so no path through a paint handler leaks one. Also the two
// drawing helpers the controls share: a rectangle filled in a colour and the width of a text.
#pragma once

#include <string>
#include <string_view>

#include "classic/gdi.h"
#include "classic/user.h"

namespace platform {

// GetDC ... ReleaseDC.
class WindowContext {
public:
    explicit WindowContext(HWND window) : hwnd(window), hdc(GetDC(window)) {}
    ~WindowContext() {
        if (hdc) ReleaseDC(hwnd, hdc);
    }
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;
    HDC Get() const { return hdc; }

private:
    HWND hwnd;
    HDC hdc;
};

// BeginPaint ... EndPaint.
class PaintContext {
public:
    explicit PaintContext(HWND window) : hwnd(window), paint{} { hdc = BeginPaint(window, &paint); }
    ~PaintContext() { EndPaint(hwnd, &paint); }
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;
    HDC Get() const { return hdc; }

private:
    HWND hwnd;
    PAINTSTRUCT paint;
    HDC hdc;
};

// A pen, brush or font this code created; deleted at the end of the scope. It must no longer be
// selected by then, so declare it before the ObjectSelection that selects it.
class OwnedObject {
public:
    explicit OwnedObject(HGDIOBJ created) : object(created) {}
    ~OwnedObject() {
        if (object) DeleteObject(object);
    }
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;
    HGDIOBJ Get() const { return object; }

private:
    HGDIOBJ object;
};

// SelectObject for the scope; the replaced object goes back in at its end.
class ObjectSelection {
public:
    ObjectSelection(HDC context, HGDIOBJ object)
        : hdc(context), previous(SelectObject(context, object)) {}
    ~ObjectSelection() {
        if (previous) SelectObject(hdc, previous);
    }
    ObjectSelection(const ObjectSelection&) = delete;
    ObjectSelection& operator=(const ObjectSelection&) = delete;

private:
    HDC hdc;
    HGDIOBJ previous;
};

// Fills left..right-1 x top..bottom-1 with the colour through a brush made for the purpose.
inline void FillColor(HDC hdc, int left, int top, int right, int bottom, COLORREF color) {
    if (right <= left || bottom <= top) return;
    const OwnedObject brush(CreateSolidBrush(color));
    RECT rect{static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(right),
              static_cast<SHORT>(bottom)};
    FillRect(hdc, &rect, brush.Get());
}

// Width in pixels of the text in the context's font.
inline int TextWidth(HDC hdc, std::string_view text) {
    if (text.empty()) return 0;
    const std::string copy(text);
    return LOWORD(GetTextExtent(hdc, copy.c_str(), static_cast<int>(copy.size())));
}

}  // namespace platform
