// What the control tests share: a headless session with one top-level window that paints itself
// green and records the WM_COMMAND, WM_TIMER and WM_PAINT messages it gets, helpers that make
// mouse and key events in its client pixels, and a leak check of windows, contexts and drawing
// objects at the end of every test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/classic.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/gdi/context.h"
#include "platform/raster/surface.h"
#include "platform/window/window_system.h"

namespace platform::testing {

// Gives control tests a parent window on a headless session and keeps what that window is sent in
// static members, since its window procedure is a static function without access to the fixture
// object. SetUp clears those members before it creates the window, so nothing carries over from
// the test before. The input helpers queue functions instead of finished events, and the target
// window is looked up when a step is played. TearDown destroys the parent, runs what is pending
// and only then expects the live counts to be zero.
struct Command {
    WPARAM id;
    LPARAM lParam;
    friend bool operator==(const Command&, const Command&) = default;
};

// GoogleTest finds this through the argument's namespace and uses it in failure messages, so it
// has to stay beside Command. The final std::dec undoes the switch to hexadecimal for whatever is
// printed next.
inline void PrintTo(const Command& command, std::ostream* out) {
    *out << "{id " << command.id << ", lParam 0x" << std::hex << command.lParam << std::dec << "}";
}

constexpr COLORREF PARENT_COLOR = RGB(0, 128, 0);
constexpr int PARENT_X = 100;
constexpr int PARENT_Y = 80;
constexpr int PARENT_WIDTH = 320;
constexpr int PARENT_HEIGHT = 200;

// Goes through the three channels, so it does not depend on COLORREF and Pixel storing them in the
// same order.
inline Pixel ToPixel(COLORREF color) {
    return MakePixel(GetRValue(color), GetGValue(color), GetBValue(color));
}
inline Pixel SystemPixel(int colorIndex) { return ToPixel(GetSysColor(colorIndex)); }

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        commands.clear();
        timerTicks = 0;
        paints = 0;
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = ParentProc;
        windowClass.lpszClassName = "ControlTestParent";
        ASSERT_TRUE(RegisterClass(&windowClass));
        parent =
            CreateWindow("ControlTestParent", "Parent", WS_POPUP | WS_VISIBLE, PARENT_X, PARENT_Y,
                         PARENT_WIDTH, PARENT_HEIGHT, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        ASSERT_TRUE(parent);
    }

    void TearDown() override {
        // A test may have destroyed the parent itself. Destroying it here takes its child controls
        // along.
        if (IsWindow(parent)) DestroyWindow(parent);
        session.RunPending();
        EXPECT_EQ(LiveWindowCount(), 0);
        EXPECT_EQ(LiveContextCount(), 0);
        EXPECT_EQ(LiveObjectCount(), 0);
        EXPECT_TRUE(session.Failures().empty());
    }

    HWND CreateChild(const char* className, const char* text, DWORD style, int x, int y, int width,
                     int height, int id) {
        // For a child window the menu argument carries the control's id, the value that comes back
        // as wParam of WM_COMMAND. The cast keeps its low 16 bits.
        return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                            parent, HMENU{static_cast<WORD>(id)}, HINSTANCE{}, nullptr);
    }

    // A mouse event at client pixels of the parent, made when its step is played.
    InputEvent Mouse(InputKind kind, int x, int y, int clickCount = 1, bool shift = false) const {
        InputEvent event;
        event.kind = kind;
        event.window = DisplayWindowOf(parent);
        event.x = x;
        event.y = y;
        event.clickCount = clickCount;
        event.shift = shift;
        return event;
    }
    void SendMouse(InputKind kind, int x, int y, int clickCount = 1, bool shift = false) {
        // Captures copies, because the step is played after this call has returned and its
        // parameters are gone.
        session.Send(
            [=, this] { return std::vector<InputEvent>{Mouse(kind, x, y, clickCount, shift)}; });
    }
    void SendKey(InputKind kind, WPARAM key, char character = 0) {
        session.Send([=, this] {
            InputEvent event;
            event.kind = kind;
            event.window = DisplayWindowOf(parent);
            event.virtualKey = key;
            event.character = character;
            return std::vector<InputEvent>{event};
        });
    }
    // Ctrl with a letter, carrying the letter as a keyboard backend reports it.
    void PressControl(char letter) {
        // Expects a lower-case letter: 'v' - 'a' + 'A' is 'V', its virtual key.
        session.Press(static_cast<WPARAM>(letter - 'a' + 'A'), letter, false, true);
    }

    // Takes a full snapshot for one pixel; for many pixels of the same moment, keep one Snapshot
    // and read from that.
    Pixel At(int x, int y) const { return session.Snapshot(parent).At(x, y); }

    std::string TextOf(HWND hwnd) const {
        // Zeroed so that the result is an empty string if no text is copied. Text past 255
        // characters is cut off.
        char buffer[256] = {};
        GetWindowText(hwnd, buffer, sizeof buffer);
        return buffer;
    }

    headless::Session session;
    HWND parent;
    static inline std::vector<Command> commands;
    static inline int timerTicks = 0;
    static inline int paints = 0;

private:
    static LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_COMMAND: commands.push_back({wParam, lParam}); return 0;
        case WM_TIMER: ++timerTicks; return 0;
        case WM_PAINT: {
            ++paints;
            PAINTSTRUCT paint{};
            // BeginPaint marks the window as painted, without which WM_PAINT would keep coming.
            // EndPaint must follow to release the context, or TearDown counts it as live.
            const HDC hdc = BeginPaint(hwnd, &paint);
            const HBRUSH brush = CreateSolidBrush(PARENT_COLOR);
            RECT client{};
            GetClientRect(hwnd, &client);
            FillRect(hdc, &client, brush);
            // Each paint makes its own brush, so each must delete it or the object count in
            // TearDown is off.
            DeleteObject(brush);
            EndPaint(hwnd, &paint);
            return 0;
        }
        default: return DefWindowProc(hwnd, message, wParam, lParam);
        }
    }
};

}  // namespace platform::testing
