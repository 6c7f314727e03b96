// The main window's handler: painting, Plot, Close and the animation timer. Everything runs on
// the window thread; the experiment runs to its end inside the Plot command, so no message is
// handled meanwhile and "Please Wait" stays in the chart area until the chart is redrawn.
#include "shell/controller.h"

#include "chart/chart_area.h"
#include "chart/series_plot.h"
#include "engine/generation.h"
#include "engine/random.h"
#include "picture/dib.h"
#include "shell/main_window.h"
#include "shell/texts.h"

SHORT discardPercent = 0;

namespace {

constexpr UINT ANIMATION_TIMER = 0;
constexpr UINT ANIMATION_PERIOD_MS = 100;
constexpr SHORT MUTATION_PERCENT = 2;
constexpr SHORT CROSSOVER_PERCENT = 100;
// A text of up to this many characters is read; a longer one is refused unread.
constexpr int LONGEST_TEXT = 8;

HWND Chart(HWND hwnd) { return GetDlgItem(hwnd, IDC_CHART); }

void Plot(HWND hwnd) {
    if (!ReadPercentage(GetDlgItem(hwnd, IDC_PERCENTAGE), discardPercent, 0, 99)) {
        ShowRangeError(hwnd);
        return;
    }
    ShowPleaseWait(Chart(hwnd));
    StartExperiment(discardPercent);
    SetPlottedCount(1);
    RefreshChart(Chart(hwnd), 1);
    // Replaces a timer still running from an earlier Plot, restarting its period.
    SetTimer(hwnd, ANIMATION_TIMER, ANIMATION_PERIOD_MS, nullptr);
}

}  // namespace

extern "C" BOOL MAINDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_PAINT:
        PaintMainWindow(hwnd);
        RefreshChart(Chart(hwnd), 1);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDC_PLOT) {
            Plot(hwnd);
            return TRUE;
        }
        if (wParam == IDC_CLOSE) {
            SendMessage(hwnd, WM_CLOSE, 0, 0);
            return TRUE;
        }
        return FALSE;
    case WM_TIMER:
        if (plottedCount < GENERATION_COUNT) {
            RefreshChart(Chart(hwnd), 0);
        } else {
            KillTimer(hwnd, ANIMATION_TIMER);
        }
        return TRUE;
    default: return FALSE;
    }
}

void PaintMainWindow(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    background.Paint(hdc, nullptr, nullptr, backgroundPalette);
    SetBkMode(hdc, TRANSPARENT);
    RECT first = {50, 56, 250, 120};
    DrawText(hdc, FIRST_INSTRUCTION, -1, &first, DT_WORDBREAK);
    RECT second = {50, 126, 250, 200};
    DrawText(hdc, SECOND_INSTRUCTION, -1, &second, DT_WORDBREAK);
    EndPaint(hwnd, &paint);
}

void ShowPleaseWait(HWND hwnd) {
    if (!hwnd) return;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    HDC hdc = GetDC(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    DrawText(hdc, PLEASE_WAIT, -1, &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    ReleaseDC(hwnd, hdc);
}

BOOL ReadPercentage(HWND edit, SHORT& out, SHORT low, SHORT high) {
    if (GetWindowTextLength(edit) > LONGEST_TEXT) return FALSE;
    // Room for the longest accepted text and its terminating zero, so that a text of exactly
    // eight characters is judged whole rather than by its first seven.
    char text[LONGEST_TEXT + 1] = {};
    GetWindowText(edit, text, sizeof text);
    long value = 0;
    for (const char* digit = text; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') return FALSE;
        value = value * 10 + (*digit - '0');
    }
    if (value < low || value > high) return FALSE;
    out = static_cast<SHORT>(value);
    return TRUE;
}

int ShowRangeError(HWND hwnd) {
    return MessageBox(hwnd, RANGE_ERROR_MESSAGE, RANGE_ERROR_CAPTION, MB_OK);
}

SHORT StartExperiment(SHORT discard) {
    SeedRandom(LOWORD(GetTickCount()));
    return RunExperiment(fitnessSeries, discard, MUTATION_PERCENT, CROSSOVER_PERCENT);
}
