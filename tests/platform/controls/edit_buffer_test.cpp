// The edit box's text model: caret and selection rules of every editing key, and the width limit
// (here a character count) that cuts typed and pasted text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/controls/edit_buffer.h"

namespace platform {
namespace {

// Exercises an EditBuffer directly, with no window, font or clipboard. Most checks build a buffer
// with a given anchor and caret, run one operation and compare what is left, so a selection made
// backward is told apart from one made forward. Insert asks a caller's predicate whether the whole
// resulting text would still fit; Always says yes, which leaves line breaks and control characters
// as the only grounds for refusing input. The width limit is played by predicates that count
// characters.
bool Always(std::string_view) { return true; }

// The order of the moves matters: the first, not extending, puts anchor and caret together, and
// the second, extending, moves the caret alone. Anchor 3 with caret 1 therefore gives a backward
// selection, and equal values give none.
EditBuffer Buffer(std::string_view text, std::size_t anchor, std::size_t caret) {
    EditBuffer buffer;
    buffer.SetText(text);
    buffer.MoveTo(anchor, false);
    buffer.MoveTo(caret, true);
    return buffer;
}

// One row of the table: the state before, one operation, the state after. Equal expected anchor
// and caret mean that no selection may be left.
struct EditCase {
    const char* name;
    const char* text;
    std::size_t anchor;
    std::size_t caret;
    std::function<void(EditBuffer&)> operation;
    const char* expectedText;
    std::size_t expectedAnchor;
    std::size_t expectedCaret;
};

TEST(EditBuffer, EditingKeysMoveCaretAndSelectionAsExpected) {
    // Extending moves the caret and leaves the anchor alone. In "shift right shrinks" the anchor
    // stays at 3 while the caret goes from 1 to 2, so "bc" selected becomes "c".
    const EditCase cases[] = {
        {"type at caret", "ac", 1, 1, [](EditBuffer& b) { b.Insert("b", Always); }, "abc", 2, 2},
        {"type replaces selection", "abcd", 1, 3, [](EditBuffer& b) { b.Insert("X", Always); },
         "aXd", 2, 2},
        {"type replaces backward selection", "abcd", 3, 1,
         [](EditBuffer& b) { b.Insert("X", Always); }, "aXd", 2, 2},
        {"backspace", "abc", 2, 2, [](EditBuffer& b) { b.DeleteBackward(); }, "ac", 1, 1},
        {"backspace at start", "abc", 0, 0, [](EditBuffer& b) { b.DeleteBackward(); }, "abc", 0, 0},
        {"backspace removes selection only", "abcd", 1, 3,
         [](EditBuffer& b) { b.DeleteBackward(); }, "ad", 1, 1},
        {"delete", "abc", 1, 1, [](EditBuffer& b) { b.DeleteForward(); }, "ac", 1, 1},
        {"delete at end", "abc", 3, 3, [](EditBuffer& b) { b.DeleteForward(); }, "abc", 3, 3},
        {"delete removes selection only", "abcd", 3, 1, [](EditBuffer& b) { b.DeleteForward(); },
         "ad", 1, 1},
        {"left", "abc", 2, 2, [](EditBuffer& b) { b.MoveLeft(false); }, "abc", 1, 1},
        {"left stops at start", "abc", 0, 0, [](EditBuffer& b) { b.MoveLeft(false); }, "abc", 0, 0},
        {"left collapses selection to its start", "abcd", 1, 3,
         [](EditBuffer& b) { b.MoveLeft(false); }, "abcd", 1, 1},
        {"right stops at end", "abc", 3, 3, [](EditBuffer& b) { b.MoveRight(false); }, "abc", 3, 3},
        {"right collapses selection to its end", "abcd", 3, 1,
         [](EditBuffer& b) { b.MoveRight(false); }, "abcd", 3, 3},
        {"shift left extends", "abcd", 2, 2, [](EditBuffer& b) { b.MoveLeft(true); }, "abcd", 2, 1},
        {"shift right shrinks", "abcd", 3, 1, [](EditBuffer& b) { b.MoveRight(true); }, "abcd", 3,
         2},
        {"shift home", "abcd", 2, 2, [](EditBuffer& b) { b.MoveHome(true); }, "abcd", 2, 0},
        {"shift end", "abcd", 1, 1, [](EditBuffer& b) { b.MoveEnd(true); }, "abcd", 1, 4},
        {"home without shift drops the selection", "abcd", 1, 3,
         [](EditBuffer& b) { b.MoveHome(false); }, "abcd", 0, 0},
        {"select all", "abcd", 2, 2, [](EditBuffer& b) { b.SelectAll(); }, "abcd", 0, 4},
        {"move past the end is clamped", "ab", 0, 0, [](EditBuffer& b) { b.MoveTo(9, false); },
         "ab", 2, 2},
    };
    for (const EditCase& testCase : cases) {
        // A failed EXPECT does not stop the loop, so the row's name has to go into the failure
        // message.
        SCOPED_TRACE(testCase.name);
        EditBuffer buffer = Buffer(testCase.text, testCase.anchor, testCase.caret);
        testCase.operation(buffer);
        EXPECT_EQ(buffer.Text(), testCase.expectedText);
        EXPECT_EQ(buffer.Anchor(), testCase.expectedAnchor);
        EXPECT_EQ(buffer.Caret(), testCase.expectedCaret);
    }
}

TEST(EditBuffer, SelectedTextIsTheSameInEitherDirection) {
    EXPECT_EQ(Buffer("hello", 1, 4).SelectedText(), "ell");
    // The text comes out in reading order although the caret lies before the anchor.
    EXPECT_EQ(Buffer("hello", 4, 1).SelectedText(), "ell");
    EXPECT_EQ(Buffer("hello", 2, 2).SelectedText(), "");
}

TEST(EditBuffer, InsertKeepsTheLongestPrefixThatFits) {
    // The predicate sees the complete text after the insertion, not the inserted part alone.
    const auto atMostFive = [](std::string_view text) { return text.size() <= 5; };
    EditBuffer buffer = Buffer("ab", 1, 1);
    // Two of the five places are taken, so "123" goes in and the rest is cut. The result counts
    // the characters taken, and the caret ends behind them at 1 + 3 = 4.
    EXPECT_EQ(buffer.Insert("1234567", atMostFive), 3u);
    EXPECT_EQ(buffer.Text(), "a123b");
    EXPECT_EQ(buffer.Caret(), 4u);

    // Full: nothing goes in and nothing changes, not even the selection.
    buffer.MoveTo(0, false);
    buffer.MoveTo(2, true);
    // Without the selected "a1" three characters remain, already the limit here, so not even "x"
    // fits. The selection must then survive instead of being deleted for nothing.
    EXPECT_EQ(buffer.Insert("xyz", [](std::string_view text) { return text.size() <= 3; }), 0u);
    EXPECT_EQ(buffer.Text(), "a123b");
    EXPECT_EQ(buffer.SelectionStart(), 0u);
    EXPECT_EQ(buffer.SelectionEnd(), 2u);

    // The selection's room counts: replacing two characters makes room for two.
    EXPECT_EQ(buffer.Insert("xyz", atMostFive), 2u);
    // Dropping "a1" leaves "23b", so "xy" fills the text to five and "z" is cut.
    EXPECT_EQ(buffer.Text(), "xy23b");
}

TEST(EditBuffer, OnlyTheFirstLineOfAnInsertionOrTextIsTaken) {
    EditBuffer buffer;
    EXPECT_EQ(buffer.Insert("12\r\n34", Always), 2u);
    EXPECT_EQ(buffer.Text(), "12");
    EXPECT_EQ(buffer.Insert("\n34", Always), 0u);
    // A tab is skipped and not counted, but unlike a line break it does not end the insertion: "b"
    // still goes in.
    EXPECT_EQ(buffer.Insert("a\tb", Always), 2u);
    EXPECT_EQ(buffer.Text(), "12ab");

    // The caret stood behind "12ab", so this also shows that new text sends it back to the start.
    buffer.SetText("first\nsecond");
    EXPECT_EQ(buffer.Text(), "first");
    EXPECT_EQ(buffer.Caret(), 0u);
    EXPECT_FALSE(buffer.HasSelection());
}

}  // namespace
}  // namespace platform
