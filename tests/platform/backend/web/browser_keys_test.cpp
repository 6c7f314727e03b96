// The browser's key events to the window system's: the virtual key and the character of each
// press, in the program's code page, from the values a KeyboardEvent gives.
#include <gtest/gtest.h>

#include "classic/user.h"
#include "platform/backend/web/browser_keys.h"

namespace platform {
namespace {

// Checks a table of key presses, then releases and composed text, against the input events made
// from them. Each row of the table gives at most one event, addressed to window 3. Characters are
// compared as single bytes of the code page, so '€' is expected as 0x80 and 'é' as 0xE9, while a
// letter without such a byte is expected as 0.
constexpr bool SHIFT = true;

struct Press {
    const char* what;
    BrowserKey key;
    int virtualKey;  // both 0: no event at all
    char character;
};

TEST(BrowserKeys, APressCarriesItsVirtualKeyAndTheCharacterItTypes) {
    // Control with V types 0x16, the low five bits of 'V' (0x56). With Alt held as well, the same
    // Control flag no longer turns the letter into a control character, and '€' is kept.
    const Press presses[] = {
        {"a letter", {"a", "KeyA", U'a'}, 'A', 'a'},
        {"a capital", {"A", "KeyA", U'A', SHIFT}, 'A', 'A'},
        {"a shifted digit", {"!", "Digit1", U'!', SHIFT}, '1', '!'},
        {"a keypad digit", {"7", "Numpad7", U'7'}, 0x67, '7'},
        {"Return", {"Enter", "Enter"}, VK_RETURN, '\r'},
        {"keypad Enter", {"Enter", "NumpadEnter"}, VK_RETURN, '\r'},
        {"Backspace", {"Backspace", "Backspace"}, VK_BACK, '\b'},
        {"Space", {" ", "Space", U' '}, VK_SPACE, ' '},
        {"an arrow", {"ArrowLeft", "ArrowLeft"}, VK_LEFT, 0},
        {"Control with a letter", {"v", "KeyV", U'v', false, true}, 'V', '\x16'},
        {"AltGr, which is Control and Alt", {"€", "KeyE", U'€', false, true, true}, 'E', '\x80'},
        {"a letter of another script", {"ж", "Semicolon", U'ж'}, 0, 0},
        {"a letter the code page lacks, on a letter key", {"ω", "KeyW", U'ω'}, 'W', 0},
        {"an accented letter of the code page", {"é", "Digit2", U'é'}, '2', '\xE9'},
        {"a command chord", {"z", "KeyZ", U'z', false, false, false, true}, 'Z', 0},
        {"a dead key", {"Dead", "BracketLeft"}, 0, 0},
        {"a function key", {"F5", "F5"}, 0, 0},
    };
    for (const Press& press : presses) {
        const auto input = BrowserKeyDown(press.key, 3);
        // Both must be 0 to expect nothing: the left arrow types no character but still has to
        // give an event for its virtual key.
        if (press.virtualKey == 0 && press.character == 0) {
            EXPECT_FALSE(input) << press.what;
            continue;
        }
        // Ends the test on a missing event, because the lines below dereference it.
        ASSERT_TRUE(input) << press.what;
        EXPECT_EQ(input->kind, InputKind::KeyDown) << press.what;
        EXPECT_EQ(input->window, 3u) << press.what;
        EXPECT_EQ(input->virtualKey, press.virtualKey) << press.what;
        EXPECT_EQ(input->character, press.character) << press.what;
        EXPECT_EQ(input->shift, press.key.shift) << press.what;
        EXPECT_EQ(input->control, press.key.control) << press.what;
    }
}

TEST(BrowserKeys, AReleaseCarriesOnlyTheVirtualKey) {
    const auto released = BrowserKeyUp({"Shift", "ShiftLeft", 0, SHIFT}, 3);
    ASSERT_TRUE(released);
    EXPECT_EQ(released->kind, InputKind::KeyUp);
    EXPECT_EQ(released->virtualKey, static_cast<int>(VK_SHIFT));
    EXPECT_EQ(released->character, 0);
    EXPECT_FALSE(BrowserKeyUp({"ж", "Semicolon", U'ж'}, 3)) << "no code, no release";
}

TEST(BrowserKeys, ComposedTextKeepsTheCharactersOfTheCodePage) {
    // Five characters go in and three come out, in order: 'ω' has no byte in the code page and the
    // line break is dropped.
    const auto typed = BrowserComposedText(U"é€ω\n5", 3);
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed[0].character, '\xE9');
    EXPECT_EQ(typed[1].character, '\x80');
    EXPECT_EQ(typed[2].character, '5');
    for (const InputEvent& input : typed) {
        EXPECT_EQ(input.kind, InputKind::KeyDown);
        // Composed text belongs to no single key, so the character alone carries the input.
        EXPECT_EQ(input.virtualKey, 0);
        EXPECT_EQ(input.window, 3u);
    }
}

}  // namespace
}  // namespace platform
