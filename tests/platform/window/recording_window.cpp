// The recording window class and the test fixture.
#include "recording_window.h"

#include "classic/gdi.h"
#include "platform/gdi/context.h"

namespace windowtest {
namespace {

// Logs the messages that reach the recorder windows, under names the test gave those windows, so
// that a test can compare what arrived and in what order. The fixture's constructor publishes
// itself through a static pointer and registers the classes; the window procedure finds the
// fixture through that pointer and hands it each message. Record logs the message first, then runs
// the test's reaction or falls back to DefWindowProc. Popup and Child set the name before
// CreateWindow, because messages already arrive during that call. Tests then drive the queue with
// Pump or RunLoop and read the log with Take, which empties it.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!WindowTest::current) return DefWindowProc(hwnd, message, wParam, lParam);
    return WindowTest::current->Record(hwnd, message, wParam, lParam);
}

const char* MessageName(UINT message) {
    switch (message) {
    case WM_CREATE: return "WM_CREATE";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_NCDESTROY: return "WM_NCDESTROY";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_ENABLE: return "WM_ENABLE";
    case WM_SETTEXT: return "WM_SETTEXT";
    case WM_GETTEXT: return "WM_GETTEXT";
    case WM_PAINT: return "WM_PAINT";
    case WM_CLOSE: return "WM_CLOSE";
    case WM_ERASEBKGND: return "WM_ERASEBKGND";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_CHAR: return "WM_CHAR";
    case WM_TIMER: return "WM_TIMER";
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_USER: return "WM_USER";
    default: return nullptr;
    }
}

// RegisterClass refuses a name that is already taken, so this fails the test if the classes of an
// earlier fixture are still registered.
void RegisterRecorder(const char* name, UINT style, HBRUSH background) {
    WNDCLASS windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    EXPECT_TRUE(RegisterClass(&windowClass));
}

}  // namespace

WindowTest* WindowTest::current = nullptr;

void PrintTo(const Logged& entry, std::ostream* out) {
    *out << "{" << entry.window << ", ";
    // A message without a name here is printed in hex: WM_USER + 1 in window main gives {main,
    // 0x401}. The stream goes back to decimal afterwards because the caller goes on using it.
    if (const char* name = MessageName(entry.message))
        *out << name;
    else
        *out << "0x" << std::hex << entry.message << std::dec;
    *out << "}";
}

WindowTest::WindowTest() {
    current = this;
    RegisterRecorder(RECORDER_CLASS, 0, HBRUSH{});
    RegisterRecorder(RECORDER_DOUBLE_CLICK_CLASS, CS_DBLCLKS, GetStockObject(WHITE_BRUSH));
}

// Members are destroyed after this body, session last because it is declared first. A message sent
// while the session ends must therefore find no fixture, since the log and the maps are gone by
// then.
WindowTest::~WindowTest() { current = nullptr; }

void WindowTest::TearDown() {
    EXPECT_EQ(platform::LiveContextCount(), 0) << "a context was not released";
    EXPECT_EQ(platform::LiveObjectCount(), 0) << "a drawing object was not deleted";
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list. A test that expects a failure has to clear it before it ends.
    EXPECT_TRUE(session.Failures().empty()) << session.Failures().front();
}

HWND WindowTest::Popup(const std::string& name, platform::Rect rect, DWORD style, HWND owner,
                       const char* className, void* createParams) {
    nameForNextWindow = name;
    const HWND hwnd =
        CreateWindow(className, name.c_str(), style, rect.left, rect.top, rect.Width(),
                     rect.Height(), owner, HMENU{}, HINSTANCE{}, createParams);
    nameForNextWindow.clear();
    if (hwnd) names[hwnd.value] = name;
    return hwnd;
}

HWND WindowTest::Child(const std::string& name, HWND parent, int id, platform::Rect rect,
                       DWORD style, const char* className) {
    nameForNextWindow = name;
    // The identifier travels in the menu parameter, as CreateWindow expects for a child. The cast
    // keeps 16 bits, so 65537 would arrive as 1.
    const HWND hwnd =
        CreateWindow(className, name.c_str(), style, rect.left, rect.top, rect.Width(),
                     rect.Height(), parent, HMENU{static_cast<WORD>(id)}, HINSTANCE{}, nullptr);
    nameForNextWindow.clear();
    if (hwnd) names[hwnd.value] = name;
    return hwnd;
}

void WindowTest::React(const std::string& name, UINT message, Reaction reaction) {
    // Keyed by name rather than handle, so a reaction to WM_CREATE can be set before the window
    // exists. A second one for the same pair replaces the first.
    reactions[{name, message}] = std::move(reaction);
}

std::string WindowTest::NameOf(HWND hwnd) {
    const auto found = names.find(hwnd.value);
    if (found != names.end()) return found->second;
    // The first message of a window arrives inside CreateWindow, before its handle is known here.
    if (!nameForNextWindow.empty()) {
        // Stored at once, so the name holds even if creation fails and Popup gets no handle to
        // record.
        names[hwnd.value] = nameForNextWindow;
        return nameForNextWindow;
    }
    return "?";
}

LRESULT WindowTest::Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::string name = NameOf(hwnd);
    log.push_back({name, message, wParam, lParam});
    const auto reaction = reactions.find({name, message});
    if (reaction != reactions.end()) return reaction->second(hwnd, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::vector<Logged> WindowTest::TakeEntries(std::initializer_list<UINT> messages) {
    std::vector<Logged> taken;
    for (const Logged& entry : log) {
        for (UINT message : messages) {
            if (entry.message == message) taken.push_back(entry);
        }
    }
    // Entries of other kinds are dropped too, so messages to be compared must be asked for in one
    // call. An empty list just discards the log.
    log.clear();
    return taken;
}

Log WindowTest::Take(std::initializer_list<UINT> messages) { return TakeEntries(messages); }

void WindowTest::Pump() {
    MSG msg{};
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PM_REMOVE has already taken WM_QUIT off the queue; it is posted again with its exit
            // code so that a later RunLoop still ends.
            PostQuitMessage(static_cast<INT>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

WPARAM WindowTest::RunLoop() {
    MSG msg{};
    while (GetMessage(&msg, HWND{}, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}

platform::Pixel WindowTest::PixelAt(HWND topLevel, int x, int y) const {
    const platform::Surface* surface = session.SurfaceOf(topLevel);
    EXPECT_NE(surface, nullptr);
    // EXPECT_NE records the failure but carries on, so the null surface still has to be handled
    // here.
    return surface ? surface->At(x, y) : 0;
}

void FillThroughDC(HWND hwnd, platform::Rect rect, COLORREF colour) {
    const HDC hdc = GetDC(hwnd);
    // ASSERT_TRUE returns from this function only; the calling test continues.
    ASSERT_TRUE(hdc);
    const RECT area{static_cast<SHORT>(rect.left), static_cast<SHORT>(rect.top),
                    static_cast<SHORT>(rect.right), static_cast<SHORT>(rect.bottom)};
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &area, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, hdc);
}

}  // namespace windowtest
