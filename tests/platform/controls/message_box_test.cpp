// The message box over a system-modal owner, as the program shows its range error: the four ways
// to end it, where it appears, the owner disabled but still painted and ticking behind it, the
// focus going back, a quit request met inside its loop, and its look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "control_fixture.h"

namespace platform::testing {
namespace {

constexpr const char* MESSAGE = "Please enter a value between 0 and 99";
constexpr const char* CAPTION = "Range Error";
constexpr int OWNER_EDIT_ID = 1000;
constexpr int OWNER_BUTTON_ID = 30;

class MessageBoxTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ownerEdit = CreateChild("edit", "", WS_BORDER, 20, 60, 80, 25, OWNER_EDIT_ID);
        ownerButton =
            CreateChild("button", "Plot", BS_DEFPUSHBUTTON, 20, 120, 80, 25, OWNER_BUTTON_ID);
        SetSysModalWindow(parent);
        SetFocus(ownerEdit);
        session.RunPending();
        commands.clear();
    }

    HWND Box() const { return session.TopLevel(CAPTION); }
    // The owner's edit box reports its focus changes; only a click of the owner's button counts.
    bool OwnerButtonClicked() const {
        for (const Command& command : commands) {
            if (command.id == OWNER_BUTTON_ID) return true;
        }
        return false;
    }

    HWND ownerEdit;
    HWND ownerButton;
};

struct EndingCase {
    const char* name;
    std::function<void(headless::Session&)> end;
};

TEST_F(MessageBoxTest, EachWayOfEndingReturnsOkAndRestoresTheOwner) {
    const EndingCase cases[] = {
        {"OK clicked", [](headless::Session& s) { s.ClickControl(IDOK); }},
        {"Enter", [](headless::Session& s) { s.Press(VK_RETURN, '\r'); }},
        {"Space", [](headless::Session& s) { s.Press(VK_SPACE, ' '); }},
        {"Escape", [](headless::Session& s) { s.Press(VK_ESCAPE, 0x1B); }},
    };
    for (const EndingCase& ending : cases) {
        SCOPED_TRACE(ending.name);
        bool checked = false;
        session.Then([&] {
            checked = true;
            const HWND box = Box();
            ASSERT_TRUE(box);
            EXPECT_FALSE(IsWindowEnabled(parent));
            EXPECT_EQ(GetParent(box), parent);  // owned by the caller
            const HWND ok = GetDlgItem(box, IDOK);
            EXPECT_EQ(GetFocus(), ok);
            EXPECT_EQ(GetWindowLong(ok, GWL_STYLE) & 0xF, static_cast<LONG>(BS_DEFPUSHBUTTON));
        });
        ending.end(session);
        EXPECT_EQ(MessageBox(parent, MESSAGE, CAPTION, MB_OK), IDOK);
        EXPECT_TRUE(checked);
        EXPECT_FALSE(session.RanOut());
        EXPECT_FALSE(Box());
        EXPECT_TRUE(IsWindowEnabled(parent));
        EXPECT_EQ(GetFocus(), ownerEdit);
        EXPECT_FALSE(OwnerButtonClicked());
    }
}

TEST_F(MessageBoxTest, IsCentredOverItsOwnerOrTheScreen) {
    RECT box{};
    RECT owner{};
    session.Then([&] { GetWindowRect(Box(), &box); });
    session.Press(VK_RETURN, '\r');
    ASSERT_EQ(MessageBox(parent, MESSAGE, CAPTION, MB_OK), IDOK);
    GetWindowRect(parent, &owner);
    EXPECT_LE(std::abs((box.left + box.right) - (owner.left + owner.right)), 1);
    EXPECT_LE(std::abs((box.top + box.bottom) - (owner.top + owner.bottom)), 1);
    EXPECT_GT(box.right - box.left, 200);  // the message is on one line, wider than the minimum

    // A box without an owner takes input only when no window is system-modal.
    SetSysModalWindow(HWND{});
    session.Then([&] { GetWindowRect(Box(), &box); });
    session.Press(VK_RETURN, '\r');
    ASSERT_EQ(MessageBox(HWND{}, MESSAGE, CAPTION, MB_OK), IDOK);
    EXPECT_LE(std::abs((box.left + box.right) - GetSystemMetrics(SM_CXSCREEN)), 1);
    EXPECT_LE(std::abs((box.top + box.bottom) - GetSystemMetrics(SM_CYSCREEN)), 1);
}

TEST_F(MessageBoxTest, OwnerKeepsTickingAndPaintingButTakesNoInput) {
    SetTimer(parent, 0, 100, nullptr);
    int ticksBehindTheBox = 0;
    int paintsBehindTheBox = 0;
    session.Then([&] {
        timerTicks = 0;
        paints = 0;
        InvalidateRect(parent, nullptr, TRUE);
    });
    session.Advance(1000);
    session.ClickAt(parent, 60, 132);  // the owner's own button
    session.Type("5");
    session.Then([&] {
        ticksBehindTheBox = timerTicks;
        paintsBehindTheBox = paints;
    });
    session.ClickControl(IDOK);
    ASSERT_EQ(MessageBox(parent, MESSAGE, CAPTION, MB_OK), IDOK);

    EXPECT_NEAR(ticksBehindTheBox, 10, 1);
    EXPECT_GE(paintsBehindTheBox, 1);
    EXPECT_FALSE(OwnerButtonClicked());
    EXPECT_EQ(TextOf(ownerEdit), "");
    KillTimer(parent, 0);
}

TEST_F(MessageBoxTest, QuitRequestInsideTheLoopEndsTheBoxAndIsPostedAgain) {
    session.Then([] { PostQuitMessage(3); });
    EXPECT_EQ(MessageBox(parent, MESSAGE, CAPTION, MB_OK), 0);
    EXPECT_FALSE(Box());
    EXPECT_TRUE(IsWindowEnabled(parent));
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
}

TEST_F(MessageBoxTest, DrawsAFramedBoxWithACaptionBarAndTheMessage) {
    std::optional<Surface> look;
    session.Then([&] { look = session.Snapshot(Box()); });
    session.Press(VK_ESCAPE, 0x1B);
    ASSERT_EQ(MessageBox(parent, MESSAGE, CAPTION, MB_OK), IDOK);
    ASSERT_TRUE(look);
    const Surface& box = *look;
    const int right = box.Width() - 1;
    const int bottom = box.Height() - 1;
    for (const auto& [x, y] :
         {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}, {right / 2, bottom}}) {
        EXPECT_EQ(box.At(x, y), SystemPixel(COLOR_WINDOWFRAME)) << x << ", " << y;
    }
    EXPECT_EQ(box.At(3, 3), SystemPixel(COLOR_ACTIVECAPTION));
    EXPECT_EQ(box.At(3, 30), SystemPixel(COLOR_WINDOW));

    // White caption letters in the bar, dark message letters in the body above the button.
    int captionInk = 0;
    int messageInk = 0;
    for (int y = 1; y < box.Height() - 40; ++y) {
        for (int x = 1; x < right; ++x) {
            const Pixel pixel = box.At(x, y);
            if (y <= 20 && pixel == SystemPixel(COLOR_CAPTIONTEXT)) ++captionInk;
            if (y > 22 && pixel == SystemPixel(COLOR_WINDOWTEXT)) ++messageInk;
        }
    }
    EXPECT_GT(captionInk, 20);
    EXPECT_GT(messageInk, 100);
}

}  // namespace
}  // namespace platform::testing
