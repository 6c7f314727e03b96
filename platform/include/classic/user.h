// USER services: window classes and windows, the message queue, painting, timers, input and
// focus, the "static", "button" and "edit" controls and the message box.
//
// Window positions are screen pixels for top-level windows and parent client pixels for children;
// the client area of our windows is the whole window (no caption or border is drawn outside it,
// except the 1-pixel WS_BORDER frame of a child, which lies inside its rectangle).
#pragma once

#include "classic/gdi.h"
#include "classic/types.h"

using WNDPROC = LRESULT (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT id, DWORD time);

// ---- Messages --------------------------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_USER = 0x0400;

// Mouse messages: lParam holds x (low word) and y (high word) in client pixels, signed (a window
// holding the capture may see points left of or above it); wParam the keys.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

// Virtual keys of WM_KEYDOWN / WM_KEYUP; letters and digits are their upper-case ASCII codes.
// lParam of a key message: repeat count 1 in the low word; bits 16 to 23 hold the character the
// key typed (where the classic platform has the scan code), which TranslateMessage turns into
// WM_CHAR; bit 31 is set for WM_KEYUP.
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_DELETE = 0x2E;

// ---- Classes and windows ---------------------------------------------------------------------
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;  // 0: the window's background is never erased by the platform
    const char* lpszMenuName;
    const char* lpszClassName;
};

BOOL RegisterClass(const WNDCLASS* windowClass);

constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_CAPTION = 0x00C00000;

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;

constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_WHITERECT = 0x0006;

// What WM_CREATE's lParam stands for. Our LPARAM is 32 bits and pointers are 64, so messages that
// carry a pointer on the classic platform (WM_CREATE, WM_SETTEXT, WM_GETTEXT) carry a token for it
// while they are sent; platform::PointerFromParameter (platform/window/pointer_parameters.h) turns
// the token back into the pointer.
struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    DWORD style;
    const char* lpszName;
    const char* lpszClass;
};

// The owner of a top-level popup is passed as parent; children pass their identifier as menu.
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                  void* createParams);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND parent, int id);
// A child's parent, a popup's owner, 0 for a window without either.
HWND GetParent(HWND hwnd);
// A child's identifier (the menu argument of CreateWindow); 0 for a bad handle.
int GetDlgCtrlID(HWND hwnd);
constexpr int GWL_STYLE = -16;
// GWL_STYLE: the window's style, WS_VISIBLE and WS_DISABLED as they stand now; 0 otherwise.
LONG GetWindowLong(HWND hwnd, int index);
// A window of this process with the class (and title, when given); when none and another
// instance of the program runs, a handle that stands for that instance's main window.
HWND FindWindow(const char* className, const char* windowName);

BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_RESTORE = 9;

// Returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int showCommand);
BOOL IsWindowVisible(HWND hwnd);
BOOL BringWindowToTop(HWND hwnd);
// The window that alone, with the windows it owns, takes input; returns the previous one.
HWND SetSysModalWindow(HWND hwnd);
// Returns whether the window was disabled before. Disabled windows and their children take no
// input.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int index);

// ---- Texts -----------------------------------------------------------------------------------
BOOL SetWindowText(HWND hwnd, const char* text);
// Copies at most count - 1 characters and a terminating zero; returns the characters copied.
int GetWindowText(HWND hwnd, char* buffer, int count);
int GetWindowTextLength(HWND hwnd);

// ---- Messages and the queue ------------------------------------------------------------------
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// Sleeps until a message is there; FALSE (0) when it is WM_QUIT. A window filter of 0 and a range
// of 0, 0 take every message.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Sleeps until a message is there, without taking it.
void WaitMessage();
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// ---- Painting --------------------------------------------------------------------------------
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};

// rect null: the whole client area. The window's children under the area become invalid too.
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void ValidateRect(HWND hwnd, const RECT* rect);
// Paints the window (and its invalid children) at once, before it returns.
void UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
void EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// A context for the client area, origin at its top-left, clipped to it (not by the children).
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// ---- Timers ----------------------------------------------------------------------------------
// Identifier 0 is valid; setting an existing identifier restarts its period. Returns the
// identifier (or 1 for identifier 0), 0 when no timer is free.
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC timerProc);
BOOL KillTimer(HWND hwnd, UINT id);

// ---- Input and focus -------------------------------------------------------------------------
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
// Whether the key is down now: the high bit of the result is set when it is.
SHORT GetKeyState(int virtualKey);

constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
// instance 0: a standard cursor.
HCURSOR LoadCursor(HINSTANCE instance, int cursorId);

// Colours of the classic default scheme.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_CAPTIONTEXT = 9;
DWORD GetSysColor(int index);

// ---- Message box -----------------------------------------------------------------------------
constexpr UINT MB_OK = 0x0000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
