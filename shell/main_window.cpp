// WinMain and the main window procedure. The main window handles its creation and destruction
// itself and hands every other message to MAINDLGPROC, falling back to the default handling for
// what that leaves alone.
#include "shell/main_window.h"

#include <cstring>

#include "chart/chart_area.h"
#include "shell/controller.h"
#include "shell/texts.h"

HINSTANCE hInst;
HWND hwndMain;
char modulePath[MODULE_PATH_SIZE];
Dib background;
HPALETTE backgroundPalette;

namespace {

constexpr int MAIN_WIDTH = 622;
constexpr int MAIN_HEIGHT = 321;
constexpr int CONTROL_WIDTH = 80;
constexpr int CONTROL_HEIGHT = 25;

// Turns the executable's path into that of the picture beside it. Refuses a path with no
// directory, and one whose picture path would not fit the buffer, instead of overrunning it. A
// path that fills the buffer may have been cut, and the last backslash left in it would then name
// a directory above the executable's: it is refused too.
bool MakePicturePath() {
    if (GetModuleFileName(hInst, modulePath, MODULE_PATH_SIZE) >= MODULE_PATH_SIZE - 1)
        return false;
    char* lastBackslash = std::strrchr(modulePath, '\\');
    if (!lastBackslash) return false;
    const auto directoryLength = static_cast<std::size_t>(lastBackslash - modulePath);
    if (directoryLength + sizeof PICTURE_NAME > MODULE_PATH_SIZE) return false;
    std::memcpy(lastBackslash, PICTURE_NAME, sizeof PICTURE_NAME);
    return true;
}

HWND CreateControl(HWND parent, const char* className, const char* text, DWORD style, int x, int y,
                   int width, int height, int id) {
    return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                        HMENU(static_cast<WORD>(id)), hInst, nullptr);
}

void CreateControls(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int halfWidth = client.right / 2;
    const int halfHeight = client.bottom / 2;

    HWND edit = CreateControl(hwnd, "edit", "", WS_BORDER, halfWidth - 200, halfHeight + 10,
                              CONTROL_WIDTH, CONTROL_HEIGHT, IDC_PERCENTAGE);
    SetFocus(edit);
    CreateControl(hwnd, "button", "Plot", BS_DEFPUSHBUTTON, halfWidth - 250, halfHeight + 78,
                  CONTROL_WIDTH, CONTROL_HEIGHT, IDC_PLOT);
    CreateControl(hwnd, "button", "Close", BS_PUSHBUTTON, halfWidth - 140, halfHeight + 78,
                  CONTROL_WIDTH, CONTROL_HEIGHT, IDC_CLOSE);
    CreateControl(hwnd, "static", "", SS_WHITERECT, CHART_LEFT, CHART_TOP, CHART_WIDTH,
                  CHART_HEIGHT, IDC_CHART);
    SetSysModalWindow(hwnd);
}

void ReleasePicture() {
    DeleteObject(backgroundPalette);
    backgroundPalette = HPALETTE{};
    background.Free();
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, const char*, int showCommand) {
    hInst = instance;
    if (previousInstance) {
        BringWindowToTop(FindWindow(MAIN_CLASS_NAME, nullptr));
        return 0;
    }

    if (!MakePicturePath()) return 0;
    if (!background.Load(modulePath)) return 0;
    backgroundPalette = background.MakePalette();

    WNDCLASS windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.hInstance = hInst;
    windowClass.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    windowClass.lpszClassName = MAIN_CLASS_NAME;
    // Without a class or a window there is nothing to run a message loop for.
    if (!RegisterClass(&windowClass)) {
        ReleasePicture();
        return 0;
    }

    hwndMain = CreateWindow(MAIN_CLASS_NAME, MAIN_WINDOW_TITLE, WS_POPUP | WS_VISIBLE,
                            GetSystemMetrics(SM_CXSCREEN) / 2 - 310,
                            GetSystemMetrics(SM_CYSCREEN) / 2 - 156, MAIN_WIDTH, MAIN_HEIGHT,
                            HWND{}, HMENU{}, hInst, nullptr);
    if (!hwndMain) {
        ReleasePicture();
        return 0;
    }
    ShowWindow(hwndMain, showCommand);
    UpdateWindow(hwndMain);

    MSG msg{};
    while (GetMessage(&msg, HWND{}, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }

    ReleasePicture();
    return msg.wParam;
}

LRESULT MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: CreateControls(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default:
        if (MAINDLGPROC(hwnd, message, wParam, lParam)) return 0;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
