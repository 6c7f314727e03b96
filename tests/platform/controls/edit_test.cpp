// The single-line edit box driven as a person would: typing and editing keys, selection by keys
// and mouse, the clipboard keys, the width limit of a box without scrolling, the text messages,
// the blinking caret and the highlighted selection.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "control_fixture.h"
#include "platform/controls/edit.h"

namespace platform::testing {
namespace {

// Drives a real edit control, a child of the fixture's parent window, through a scripted session.
// Keys, mouse events, clock advances and Then callbacks are queued and take effect in order once
// the session runs, while calls such as SetWindowText act at once. A check or change that belongs
// between two inputs therefore has to sit in a Then, and plain expectations come after RunPending.
// Results are read from the window text, the notifications collected in commands, the clipboard
// and the pixels of a snapshot.
constexpr int EDIT_ID = 20;
constexpr int EDIT_X = 20;
constexpr int EDIT_Y = 60;
constexpr int EDIT_WIDTH = 80;
constexpr int EDIT_HEIGHT = 25;
// The client area lies inside the 1-pixel frame; the text starts 2 pixels into it.
constexpr int CLIENT_X = EDIT_X + 1;
// With the frame taken off, the client area starts at 21, 61 in the parent and measures 78 by 23.
constexpr int CLIENT_Y = EDIT_Y + 1;
constexpr int CLIENT_WIDTH = EDIT_WIDTH - 2;
constexpr int CLIENT_HEIGHT = EDIT_HEIGHT - 2;
constexpr int TEXT_X = CLIENT_X + 2;
constexpr int MIDDLE_Y = CLIENT_Y + CLIENT_HEIGHT / 2;

class EditTest : public ControlTest {
protected:
    // The base class goes first because the edit box is created as a child of what it sets up. A
    // failed ASSERT here keeps the test body from running without a box.
    void SetUp() override {
        ControlTest::SetUp();
        edit = CreateChild("edit", "", WS_BORDER, EDIT_X, EDIT_Y, EDIT_WIDTH, EDIT_HEIGHT, EDIT_ID);
        ASSERT_TRUE(edit);
        SetFocus(edit);
    }

    // The 16-bit form of WM_COMMAND is expected: the control's handle in the low word of lParam,
    // the notification code in the high word.
    int Count(WORD code) const {
        int count = 0;
        for (const Command& command : commands) {
            if (command.id == EDIT_ID && command.lParam == MAKELPARAM(edit.value, code)) ++count;
        }
        return count;
    }

    // Measured in the box's own device context, so that positions and limits follow the font
    // instead of fixed numbers. The low word of the extent is the width, the high word the height.
    int Width(const std::string& text) const {
        const HDC hdc = GetDC(edit);
        const int width = LOWORD(GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size())));
        ReleaseDC(edit, hdc);
        return width;
    }

    // The snapshot is of the parent, hence the parent's coordinates. Scanning the client area
    // alone keeps the frame's pixels out of the count.
    int CountClientPixels(Pixel pixel) const {
        const Surface snapshot = session.Snapshot(parent);
        int count = 0;
        for (int y = CLIENT_Y; y < CLIENT_Y + CLIENT_HEIGHT; ++y) {
            for (int x = CLIENT_X; x < CLIENT_X + CLIENT_WIDTH; ++x)
                count += snapshot.At(x, y) == pixel;
        }
        return count;
    }

    HWND edit;
};

TEST_F(EditTest, TypingAndEditingKeys) {
    session.Type("1234");
    session.Press(VK_LEFT);
    // The key comes with the character it types, as on a real keyboard, and the two together must
    // delete just once. The caret is between 3 and 4, so the 3 goes.
    session.Press(VK_BACK, '\b');
    session.Then([&] { EXPECT_EQ(TextOf(edit), "124"); });
    session.Press(VK_HOME);
    session.Press(VK_DELETE);
    session.Then([&] { EXPECT_EQ(TextOf(edit), "24"); });
    session.Press(VK_END);
    session.Type("9");
    // Keys without an editing meaning, and the control codes they type, change nothing.
    session.Press(VK_RETURN, '\r');
    session.Press(VK_TAB, '\t');
    session.Press(VK_ESCAPE, 0x1B);
    session.Press(VK_UP);
    session.RunPending();

    EXPECT_EQ(TextOf(edit), "249");
    EXPECT_EQ(Count(EN_CHANGE), 7);  // four characters, Backspace, Delete, one character
    // SetUp gave the box the focus, so that notification precedes those of the typing.
    EXPECT_EQ(commands.front(), (Command{EDIT_ID, MAKELPARAM(edit.value, EN_SETFOCUS)}));
}

TEST_F(EditTest, ShiftWithArrowsHomeAndEndSelects) {
    SetWindowText(edit, "abcd");
    session.Press(VK_END);
    // The third argument is the Shift key. Two steps left from the end select "cd", which the X
    // then replaces.
    session.Press(VK_LEFT, 0, true);
    session.Press(VK_LEFT, 0, true);
    session.Type("X");
    session.Then([&] { EXPECT_EQ(TextOf(edit), "abX"); });
    session.Press(VK_HOME, 0, true);
    // Shift+Home selected all of "abX" with the anchor at 3; moving the caret from 0 to 1 leaves
    // "bX" selected, so Delete keeps the "a".
    session.Press(VK_RIGHT, 0, true);  // shrinks the selection from its far end
    session.Press(VK_DELETE);
    session.Then([&] { EXPECT_EQ(TextOf(edit), "a"); });
    session.Press(VK_END, 0, true);  // nothing to select: the caret is at the end already
    session.Press(VK_HOME);
    session.Press(VK_END, 0, true);
    session.Press(VK_BACK, '\b');
    session.RunPending();
    EXPECT_EQ(TextOf(edit), "");
}

TEST_F(EditTest, MouseDragAndShiftClickSelect) {
    SetWindowText(edit, "5678");
    // One pixel left of the text but still inside the client area, which puts the anchor before
    // the 5.
    SendMouse(InputKind::MouseDown, TEXT_X - 1, MIDDLE_Y);
    // Without the capture, moves outside the box would not reach it and the drag would end at its
    // edge.
    session.Then([&] { EXPECT_EQ(GetCapture(), edit); });
    SendMouse(InputKind::MouseMove, CLIENT_X + CLIENT_WIDTH + 30, MIDDLE_Y);  // beyond the box
    SendMouse(InputKind::MouseUp, CLIENT_X + CLIENT_WIDTH + 30, MIDDLE_Y);
    session.Type("1");
    session.Then([&] {
        EXPECT_EQ(TextOf(edit), "1");
        EXPECT_FALSE(GetCapture());
        // Changed inside the callback, since a direct call would run before the queued drag and
        // typing.
        SetWindowText(edit, "abc");
    });
    // A click right of the last character puts the caret at the end, which becomes the anchor for
    // the Shift+click at the start.
    SendMouse(InputKind::MouseDown, CLIENT_X + CLIENT_WIDTH - 2, MIDDLE_Y);
    SendMouse(InputKind::MouseUp, CLIENT_X + CLIENT_WIDTH - 2, MIDDLE_Y);
    SendMouse(InputKind::MouseDown, TEXT_X, MIDDLE_Y, 1, true);
    SendMouse(InputKind::MouseUp, TEXT_X, MIDDLE_Y, 1, true);
    session.Type("Z");
    session.RunPending();
    EXPECT_EQ(TextOf(edit), "Z");
}

TEST_F(EditTest, ADragWhoseCaptureIsTakenAwayStopsSelecting) {
    SetWindowText(edit, "5678");
    SendMouse(InputKind::MouseDown, TEXT_X - 1, MIDDLE_Y);
    // What a message box does to its owner during the drag, focus given back afterwards.
    session.Then([&] {
        // Disabling the parent takes the capture from its child in the middle of the drag.
        EnableWindow(parent, FALSE);
        EnableWindow(parent, TRUE);
        SetFocus(edit);
    });
    // If the box still believed it was dragging, this move would select up to the end and the
    // typed 1 would replace all four digits.
    SendMouse(InputKind::MouseMove, CLIENT_X + CLIENT_WIDTH - 2, MIDDLE_Y);  // no button held
    session.Type("1");
    session.RunPending();
    EXPECT_EQ(TextOf(edit), "15678");
}

TEST_F(EditTest, ClickPutsTheCaretBetweenCharactersAndDoubleClickSelectsAll) {
    SetWindowText(edit, "4242");
    const int betweenSecondAndThird = TEXT_X + Width("42");
    SendMouse(InputKind::MouseDown, betweenSecondAndThird, MIDDLE_Y);
    SendMouse(InputKind::MouseUp, betweenSecondAndThird, MIDDLE_Y);
    session.Type("-");
    session.Then([&] { EXPECT_EQ(TextOf(edit), "42-42"); });
    // A double click arrives as a complete first click followed by a press with click count 2;
    // that second press selects everything.
    SendMouse(InputKind::MouseDown, betweenSecondAndThird, MIDDLE_Y, 1);
    SendMouse(InputKind::MouseUp, betweenSecondAndThird, MIDDLE_Y, 1);
    SendMouse(InputKind::MouseDown, betweenSecondAndThird, MIDDLE_Y, 2);
    SendMouse(InputKind::MouseUp, betweenSecondAndThird, MIDDLE_Y, 2);
    session.Type("7");
    session.RunPending();
    EXPECT_EQ(TextOf(edit), "7");
}

TEST_F(EditTest, ControlKeysUseTheClipboardAndTypeNothing) {
    SetWindowText(edit, "12");
    session.Display().SetClipboardText("old");
    PressControl('a');
    PressControl('c');
    session.Then([&] { EXPECT_EQ(session.Display().ClipboardText(), "12"); });
    // End drops the selection but leaves the caret behind "12", so the paste appends.
    session.Press(VK_END);
    PressControl('c');  // nothing selected: the clipboard keeps what it has
    PressControl('v');
    session.Then([&] { EXPECT_EQ(TextOf(edit), "1212"); });
    session.Press(VK_LEFT, 0, true);
    PressControl('x');
    session.Then([&] {
        EXPECT_EQ(TextOf(edit), "121");
        EXPECT_EQ(session.Display().ClipboardText(), "2");
    });
    // Pasting over the full selection replaces "121" with the cut "2", and the clipboard keeps its
    // text afterwards.
    PressControl('a');
    PressControl('v');
    session.RunPending();
    EXPECT_EQ(TextOf(edit), "2");
    EXPECT_EQ(session.Display().ClipboardText(), "2");
}

TEST_F(EditTest, PastedLineBreaksEndThePaste) {
    session.Display().SetClipboardText("31\r\n99");
    PressControl('v');
    session.RunPending();
    EXPECT_EQ(TextOf(edit), "31");
}

TEST_F(EditTest, TypingStopsWhenTheBoxIsFullAndPastingIsCutTheSame) {
    const std::string digits = "1234567890123456789012345678901234567890";
    session.Type(digits);
    session.RunPending();
    const std::string typed = TextOf(edit);
    // 78 pixels less a margin of 2 on each side: 74 for the text.
    const int room = CLIENT_WIDTH - 2 * 2;

    // Guards for what follows: the box must really have filled up before the digits ran out, and
    // substr below needs one digit beyond the typed ones.
    ASSERT_GT(typed.size(), 3u);
    ASSERT_LT(typed.size(), digits.size());
    EXPECT_EQ(typed, digits.substr(0, typed.size()));
    EXPECT_LE(Width(typed), room);
    EXPECT_GT(Width(digits.substr(0, typed.size() + 1)),
              room);  // the next one would not have fitted
    EXPECT_GE(Count(EN_MAXTEXT), 1);

    SetWindowText(edit, "");
    session.Display().SetClipboardText(digits);
    PressControl('v');
    session.RunPending();
    // Typing one by one and pasting at once must stop at the same character.
    EXPECT_EQ(TextOf(edit), typed);

    // Replacing a selection makes room: the two selected characters go, two new ones come in.
    session.Press(VK_HOME);
    session.Press(VK_RIGHT, 0, true);
    session.Press(VK_RIGHT, 0, true);
    session.Type("00000");
    session.RunPending();
    // The first 0 replaces the selected pair, the second takes the room left over, and the other
    // three are refused.
    EXPECT_EQ(TextOf(edit), "00" + typed.substr(2));
}

TEST_F(EditTest, WindowTextCountsIncludeTheTerminatingZero) {
    ASSERT_TRUE(SetWindowText(edit, "12345"));
    EXPECT_EQ(GetWindowTextLength(edit), 5);
    // The count passed in is the buffer size with the zero included, while the returned count
    // leaves the zero out. A size of 5 thus gives "1234" and returns 4; a size of 1 has room for
    // the zero alone.
    struct CountCase {
        int count;
        int copied;
        const char* text;
    };
    const CountCase cases[] = {{8, 5, "12345"}, {6, 5, "12345"}, {5, 4, "1234"}, {1, 0, ""}};
    for (const CountCase& testCase : cases) {
        SCOPED_TRACE(testCase.count);
        char buffer[16];
        // Filled with a marker so that any byte written beyond the zero shows up.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetWindowText(edit, buffer, testCase.count), testCase.copied);
        EXPECT_STREQ(buffer, testCase.text);
        EXPECT_EQ(buffer[testCase.copied + 1], '#');  // nothing written past the zero
    }
    // Terminated by hand because a count of 0 must write nothing, not even a zero.
    char untouched[4] = {'#', '#', '#', '\0'};
    EXPECT_EQ(GetWindowText(edit, untouched, 0), 0);
    EXPECT_STREQ(untouched, "###");

    const HWND created = CreateChild("edit", "42", WS_BORDER, 150, 60, 80, 25, 21);
    EXPECT_EQ(TextOf(created), "42");
    EXPECT_EQ(GetWindowTextLength(created), 2);
}

TEST_F(EditTest, CaretBlinksWhileFocusedAndHidesWithoutTheFocus) {
    const Pixel black = SystemPixel(COLOR_WINDOWTEXT);
    const auto caretShown = [&] { return At(TEXT_X, MIDDLE_Y) == black; };
    std::vector<bool> shown;
    // Queues a sample instead of taking one now. The callbacks refer to locals, so RunPending has
    // to come before the test returns.
    const auto record = [&] { session.Then([&] { shown.push_back(caretShown()); }); };
    record();
    session.Advance(500);
    record();
    session.Advance(500);
    record();
    session.Advance(500);
    record();
    session.Type("8");  // typing shows the caret at once, behind the new character
    session.Then([&] {
        shown.push_back(At(TEXT_X + Width("8"), MIDDLE_Y) == black);
        // The focus leaves after the sample above, which still has to see the caret lit.
        SetFocus(parent);
    });
    // A caret still blinking in steps of 500 ms would be lit both 250 and 1250 ms after the
    // typing, so two dark samples mean it is hidden.
    session.Advance(250);
    session.Then([&] { shown.push_back(At(TEXT_X + Width("8"), MIDDLE_Y) == black); });
    session.Advance(1000);
    session.Then([&] { shown.push_back(At(TEXT_X + Width("8"), MIDDLE_Y) == black); });
    session.RunPending();
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false, false}));
}

TEST_F(EditTest, SelectionShowsInHighlightColoursOnlyWithTheFocus) {
    SetWindowText(edit, "88");
    PressControl('a');
    session.RunPending();
    const Pixel highlight = SystemPixel(COLOR_HIGHLIGHT);
    const int highlighted = CountClientPixels(highlight);
    // At least four full rows of the text's width must be highlighted, not counting the pixels
    // covered by the digits.
    EXPECT_GT(highlighted, Width("88") * 4);  // the cell behind the glyphs
    EXPECT_GT(CountClientPixels(SystemPixel(COLOR_HIGHLIGHTTEXT)), 0);

    SetFocus(parent);
    session.RunPending();
    EXPECT_EQ(CountClientPixels(highlight), 0);
    // The frame is the window system's: black all round, untouched by the box's painting.
    EXPECT_EQ(At(EDIT_X, EDIT_Y), SystemPixel(COLOR_WINDOWFRAME));
    EXPECT_EQ(At(EDIT_X + EDIT_WIDTH - 1, EDIT_Y + EDIT_HEIGHT - 1),
              SystemPixel(COLOR_WINDOWFRAME));
    EXPECT_EQ(At(CLIENT_X, CLIENT_Y), SystemPixel(COLOR_WINDOW));
}

TEST_F(EditTest, TextStartsAfterTheMarginAndIsCentredVertically) {
    SetWindowText(edit, "88");
    // Without the focus there is no caret, whose dark pixels would otherwise be taken for ink.
    SetFocus(parent);
    session.RunPending();
    Rect ink;
    const Surface snapshot = session.Snapshot(parent);
    for (int y = CLIENT_Y; y < CLIENT_Y + CLIENT_HEIGHT; ++y) {
        for (int x = CLIENT_X; x < CLIENT_X + CLIENT_WIDTH; ++x) {
            // Grows the bounding box by one pixel, with right and bottom exclusive. The threshold
            // also takes in the darker half of smoothed glyph edges.
            if (PixelRed(snapshot.At(x, y)) < 128) ink = ink.Union({x, y, x + 1, y + 1});
        }
    }
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.left, TEXT_X);
    EXPECT_LE(ink.left, TEXT_X + 2);
    // Compares the gap above the ink with the gap below it, allowing 3 pixels of difference.
    EXPECT_LE(std::abs((ink.top - CLIENT_Y) - (CLIENT_Y + CLIENT_HEIGHT - ink.bottom)), 3);
}

}  // namespace
}  // namespace platform::testing
