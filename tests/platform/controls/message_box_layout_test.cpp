// Line breaking and sizing of the message box, with a font of 8 pixels per character so that
// every width is easy to follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/message_box_layout.h"

namespace platform {
namespace {

// Checks line breaking and box geometry as plain calculations: the functions take a text measurer
// as an argument, so no window or real font is needed. WrapText is tested alone first, then
// LayoutMessageBox, which is given the longest line width and the line height and returns the
// lines with the rectangles around them.
int EightPerCharacter(std::string_view text) { return static_cast<int>(text.size()) * 8; }

struct WrapCase {
    const char* text;
    int maxWidth;
    std::vector<std::string> lines;
};

TEST(MessageBoxLayout, WrapsBetweenWordsAndBreaksOverlongWords) {
    // A line may fill the limit exactly: "aaa bbb" is 56 pixels, so it holds at 56 and breaks at
    // 55. The rest of a broken word shares its line with the next word, as in "ij y", and a limit
    // below one character still places one per line.
    const WrapCase cases[] = {
        {"short", 200, {"short"}},
        {"aaa bbb ccc", 56, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 55, {"aaa", "bbb", "ccc"}},
        {"aaa   bbb", 24, {"aaa", "bbb"}},
        {"abcdefghij", 32, {"abcd", "efgh", "ij"}},
        {"x abcdefghij y", 32, {"x", "abcd", "efgh", "ij y"}},
        {"one\ntwo", 200, {"one", "two"}},
        {"one\r\n\r\ntwo", 200, {"one", "", "two"}},
        {"", 200, {""}},
        {"abc", 1, {"a", "b", "c"}},
    };
    for (const WrapCase& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(WrapText(testCase.text, testCase.maxWidth, EightPerCharacter), testCase.lines);
    }
}

TEST(MessageBoxLayout, ShortTextGetsTheMinimumWidthAndACentredButton) {
    const MessageBoxLayout layout = LayoutMessageBox("Hi", "Note", 400, 16, EightPerCharacter);
    EXPECT_EQ(layout.width, MESSAGE_BOX_MIN_WIDTH);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.okButton.Width(), MESSAGE_BOX_BUTTON_WIDTH);
    // Left plus right equals the width only when the gaps on both sides are the same.
    EXPECT_EQ(layout.okButton.left + layout.okButton.right, layout.width);  // centred, to the pixel
    EXPECT_GT(layout.okButton.top, layout.textBlock.bottom);
    EXPECT_LT(layout.okButton.bottom, layout.height);
    EXPECT_GT(layout.textBlock.top, layout.captionBar.bottom);
    EXPECT_EQ(layout.captionBar.top, MESSAGE_BOX_FRAME);
    EXPECT_EQ(layout.captionBar.Height(), MESSAGE_BOX_CAPTION_HEIGHT);
}

TEST(MessageBoxLayout, BoxGrowsWithItsTextAndCaptionUpToTheLineLimit) {
    const std::string message =
        "Please enter a value between 0 and 99";  // 37 characters, 296 pixels
    const MessageBoxLayout wide =
        LayoutMessageBox(message, "Range Error", 400, 16, EightPerCharacter);
    ASSERT_EQ(wide.lines.size(), 1u);
    // Margin and frame count twice, once for each side.
    EXPECT_EQ(wide.width, 296 + 2 * MESSAGE_BOX_MARGIN + 2 * MESSAGE_BOX_FRAME);
    EXPECT_GE(wide.textBlock.Width(), 296);

    const MessageBoxLayout wrapped =
        LayoutMessageBox(message, "Range Error", 160, 16, EightPerCharacter);
    EXPECT_GT(wrapped.lines.size(), 1u);
    // 160 pixels allow 20 characters a line.
    for (const std::string& line : wrapped.lines) EXPECT_LE(EightPerCharacter(line), 160);
    EXPECT_EQ(wrapped.textBlock.Height(), static_cast<int>(wrapped.lines.size()) * 16);
    EXPECT_GT(wrapped.height, wide.height);

    // The caption takes 40 * 8 = 320 pixels against 16 for the text, so here the caption alone
    // decides the width.
    const std::string longCaption(40, 'C');
    const MessageBoxLayout captioned =
        LayoutMessageBox("Hi", longCaption, 400, 16, EightPerCharacter);
    EXPECT_GE(captioned.captionBar.Width(), 320);
}

}  // namespace
}  // namespace platform
