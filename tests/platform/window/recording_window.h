// Support for the window-system tests: a window class that logs every message its windows get,
// under names the test gives them, and can be told how to react to a message; and a fixture that
// runs each test in its own headless session and checks that no context was left open and no
// drawing object left undeleted.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "classic/user.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/raster/surface.h"

namespace windowtest {

struct Logged {
    std::string window;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Window and message only; tests that care about the parameters look at them themselves.
inline bool operator==(const Logged& a, const Logged& b) {
    return a.window == b.window && a.message == b.message;
}
void PrintTo(const Logged& entry, std::ostream* out);

using Log = std::vector<Logged>;
using Reaction = std::function<LRESULT(HWND hwnd, WPARAM wParam, LPARAM lParam)>;

constexpr const char* RECORDER_CLASS = "Recorder";
// The same with CS_DBLCLKS and a white background brush.
constexpr const char* RECORDER_DOUBLE_CLICK_CLASS = "RecorderDoubleClick";

class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;
    void TearDown() override;

    HWND Popup(const std::string& name, platform::Rect rect, DWORD style = WS_POPUP | WS_VISIBLE,
               HWND owner = HWND{}, const char* className = RECORDER_CLASS,
               void* createParams = nullptr);
    HWND Child(const std::string& name, HWND parent, int id, platform::Rect rect,
               DWORD style = WS_CHILD | WS_VISIBLE, const char* className = RECORDER_CLASS);
    // A reaction replaces DefWindowProc for that window and message.
    void React(const std::string& name, UINT message, Reaction reaction);

    // The logged messages of these kinds, in order; the log is emptied.
    Log Take(std::initializer_list<UINT> messages);
    // The full entries, for tests that look at wParam and lParam.
    std::vector<Logged> TakeEntries(std::initializer_list<UINT> messages);
    // Dispatches what the queue has now, WM_PAINT and due timers included, without waiting.
    void Pump();
    // A program's message loop; returns the quit message's wParam.
    WPARAM RunLoop();

    platform::Pixel PixelAt(HWND topLevel, int x, int y) const;

    platform::headless::Session session;

public:
    // Used by the recording window procedure.
    static WindowTest* current;
    std::string NameOf(HWND hwnd);
    LRESULT Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::map<WORD, std::string> names;
    std::string nameForNextWindow;
    std::map<std::pair<std::string, UINT>, Reaction> reactions;
    std::vector<Logged> log;
};

constexpr platform::Pixel WHITE = platform::MakePixel(255, 255, 255);
constexpr platform::Pixel BLACK = platform::MakePixel(0, 0, 0);
constexpr platform::Pixel RED = platform::MakePixel(255, 0, 0);

// Fills a rectangle of a window's client area through GetDC.
void FillThroughDC(HWND hwnd, platform::Rect rect, COLORREF colour);

}  // namespace windowtest
