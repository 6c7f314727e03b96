// Basic types of the classic 16-bit window-system interface the program is written against.
// Widths follow the classic platform: a WORD and an INT are 16 bits, a LONG and a DWORD 32.
// Handles are small typed ids into the platform's own tables; 0 is never a valid handle, and a
// stale or wrong handle makes a service fail with its failure result instead of crashing.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using INT = std::int16_t;
using SHORT = std::int16_t;
using LONG = std::int32_t;
using BOOL = std::int16_t;
using WPARAM = std::uint16_t;
using LPARAM = std::int32_t;
using LRESULT = std::int32_t;
using COLORREF = std::uint32_t;
using HFILE = std::int16_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// A typed 16-bit handle. The tag keeps a window from being passed where a context is expected.
template <class Tag>
struct Handle {
    WORD value = 0;

    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    constexpr explicit Handle(WORD raw) : value(raw) {}
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(Handle, Handle) = default;
};

using HWND = Handle<struct WindowTag>;
using HDC = Handle<struct DeviceContextTag>;
using HINSTANCE = Handle<struct InstanceTag>;
using HGLOBAL = Handle<struct GlobalBlockTag>;
using HCURSOR = Handle<struct CursorTag>;
using HICON = Handle<struct IconTag>;
using HMENU = Handle<struct MenuTag>;
// Every drawing object shares one handle space; the platform knows each object's kind and
// refuses a handle of the wrong kind. SelectObject returns the object of the same kind it replaced.
using HGDIOBJ = Handle<struct GdiObjectTag>;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HPALETTE = HGDIOBJ;
using HBITMAP = HGDIOBJ;
// A fixed local block is its own address.
using HLOCAL = void*;

struct POINT {
    SHORT x;
    SHORT y;
};

struct RECT {
    SHORT left;
    SHORT top;
    SHORT right;
    SHORT bottom;
};

constexpr WORD LOWORD(DWORD value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(DWORD value) { return static_cast<WORD>(value >> 16); }
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return MAKELONG(low, high); }

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
           (static_cast<COLORREF>(blue) << 16);
}
constexpr BYTE GetRValue(COLORREF color) { return static_cast<BYTE>(color & 0xFF); }
constexpr BYTE GetGValue(COLORREF color) { return static_cast<BYTE>((color >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF color) { return static_cast<BYTE>((color >> 16) & 0xFF); }
