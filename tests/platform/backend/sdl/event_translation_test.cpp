// SDL events to the window system's input, checked on hand-made SDL events: mouse positions
// in program pixels, the classic click pairing, virtual keys, and that each typed character
// arrives exactly once (on its key-down, or alone when no key claims it).
#include <gtest/gtest.h>

#include <cstring>

#include "classic/user.h"
#include "platform/backend/sdl/ansi_text.h"
#include "platform/backend/sdl/event_translation.h"

namespace platform {
namespace {

// Every field not set here stays zero. The window number 7 is arbitrary, but the tests compare
// against it, so it must change here and there together.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = 7;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.clicks = clicks;
    return event;
}

// This builds a key-down. Tests of releases overwrite the type afterwards, so the key and modifier
// fields are filled the same way for both.
SDL_KeyboardEvent Key(SDL_Keycode sym, Uint16 modifiers = KMOD_NONE) {
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.windowID = 7;
    key.keysym.sym = sym;
    key.keysym.mod = modifiers;
    return key;
}

TEST(MouseTranslation, PositionsAreProgramPixels) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = 7;
    motion.motion.x = 9;
    motion.motion.y = -1;  // left of the window while the button is held
    // At factor 2, x = 9 falls in program pixel 4 (screen pixels 8 and 9). The negative y must
    // round down to -1: plain integer division would give 0, a pixel inside the window.
    const auto moved = TranslateMouseEvent(motion, 2, KMOD_NONE);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->kind, InputKind::MouseMove);
    EXPECT_EQ(moved->window, 7u);
    EXPECT_EQ(moved->x, 4);
    EXPECT_EQ(moved->y, -1);

    // At factor 3 program pixel 2 covers screen pixels 6 to 8, so 7 and 6 both land on 2.
    const auto pressed =
        TranslateMouseEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 7, 6), 3, KMOD_LSHIFT);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->kind, InputKind::MouseDown);
    EXPECT_EQ(pressed->button, MouseButton::Right);
    EXPECT_EQ(pressed->x, 2);
    EXPECT_EQ(pressed->y, 2);
    EXPECT_TRUE(pressed->shift);
    EXPECT_FALSE(pressed->control);

    // Only the right control key is down, which shows that either side counts as control.
    const auto released =
        TranslateMouseEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 1), 1, KMOD_RCTRL);
    ASSERT_TRUE(released);
    EXPECT_EQ(released->kind, InputKind::MouseUp);
    EXPECT_EQ(released->button, MouseButton::Middle);
    EXPECT_TRUE(released->control);
}

TEST(MouseTranslation, ClicksPairLikeTheClassicMouse) {
    // SDL keeps counting quick clicks 1, 2, 3, 4, while the classic mouse knows only single and
    // double. The third click therefore starts a new pair: 3 gives 1 and 4 gives 2.
    const int expected[] = {1, 2, 1, 2};
    for (Uint8 clicks = 1; clicks <= 4; ++clicks) {
        const auto pressed = TranslateMouseEvent(
            Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0, clicks), 1, KMOD_NONE);
        ASSERT_TRUE(pressed);
        // Uint8 would be streamed as a character, so the count is widened to int to be readable in
        // a failure message.
        EXPECT_EQ(pressed->clickCount, expected[clicks - 1]) << "SDL click " << int{clicks};
    }
}

TEST(MouseTranslation, OtherButtonsAndEventsGiveNothing) {
    // A button with no counterpart gives an empty optional instead of being reported as one of the
    // known buttons.
    EXPECT_FALSE(
        TranslateMouseEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0), 1, KMOD_NONE));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    EXPECT_FALSE(TranslateMouseEvent(wheel, 1, KMOD_NONE));
}

// One key press and the single event it must become. followingText is the UTF-8 text that comes
// with the press, empty when there is none; 0 in virtualKey or character means the event carries
// none.
struct PressCase {
    const char* name;
    SDL_Keycode sym;
    Uint16 modifiers;
    const char* followingText;
    int virtualKey;
    char character;
};

TEST(KeyTranslation, PressGivesVirtualKeyAndTypedCharacter) {
    // The virtual key follows the key and the character follows the text: SDLK_e with the two
    // bytes c3 a9 keeps 'E' but types the single byte e9. Keys with a control code type it without
    // any text, as ctrl+c gives 3, the place of C in the alphabet.
    const PressCase cases[] = {
        {"letter", SDLK_a, KMOD_NONE, "a", 'A', 'a'},
        {"shifted letter", SDLK_a, KMOD_LSHIFT, "A", 'A', 'A'},
        {"digit", SDLK_7, KMOD_NONE, "7", '7', '7'},
        {"keypad digit", SDLK_KP_3, KMOD_NUM, "3", 0x63, '3'},
        {"space", SDLK_SPACE, KMOD_NONE, " ", VK_SPACE, ' '},
        {"punctuation has no key code but types", SDLK_PERIOD, KMOD_NONE, ".", 0, '.'},
        {"Latin-1 from a layout", SDLK_e, KMOD_NONE, "\xc3\xa9", 'E', '\xe9'},
        {"backspace types its control code", SDLK_BACKSPACE, KMOD_NONE, "", VK_BACK, '\b'},
        {"return", SDLK_RETURN, KMOD_NONE, "", VK_RETURN, '\r'},
        {"keypad enter", SDLK_KP_ENTER, KMOD_NONE, "", VK_RETURN, '\r'},
        {"escape", SDLK_ESCAPE, KMOD_NONE, "", VK_ESCAPE, '\x1b'},
        {"tab", SDLK_TAB, KMOD_NONE, "", VK_TAB, '\t'},
        {"ctrl+c", SDLK_c, KMOD_LCTRL, "", 'C', '\x03'},
        {"delete types nothing", SDLK_DELETE, KMOD_NONE, "", VK_DELETE, 0},
        {"arrow", SDLK_LEFT, KMOD_NONE, "", VK_LEFT, 0},
        {"home", SDLK_HOME, KMOD_NONE, "", VK_HOME, 0},
        {"end", SDLK_END, KMOD_NONE, "", VK_END, 0},
        {"shift itself", SDLK_RSHIFT, KMOD_RSHIFT, "", VK_SHIFT, 0},
        {"control itself", SDLK_LCTRL, KMOD_LCTRL, "", VK_CONTROL, 0},
    };
    for (const PressCase& pressCase : cases) {
        const auto events =
            TranslateKeyPress(Key(pressCase.sym, pressCase.modifiers), pressCase.followingText);
        // This has to be an ASSERT, because the lines below read events[0], which does not exist
        // in an empty result. A failure ends the whole test, so later cases are not tried.
        ASSERT_EQ(events.size(), 1u) << pressCase.name;
        EXPECT_EQ(events[0].kind, InputKind::KeyDown) << pressCase.name;
        EXPECT_EQ(events[0].window, 7u) << pressCase.name;
        EXPECT_EQ(events[0].virtualKey, pressCase.virtualKey) << pressCase.name;
        EXPECT_EQ(events[0].character, pressCase.character) << pressCase.name;
        // KMOD_SHIFT holds the bits of both shift keys, so the test against zero accepts left or
        // right.
        EXPECT_EQ(events[0].shift, (pressCase.modifiers & KMOD_SHIFT) != 0) << pressCase.name;
        EXPECT_EQ(events[0].control, (pressCase.modifiers & KMOD_CTRL) != 0) << pressCase.name;
    }
}

// Return, escape and ctrl+a supply their character themselves, so text must not be claimed for
// them as well. F5 does claim text although it normally types nothing: the answer is false just
// for keys that type a control code.
TEST(KeyTranslation, KeysTypingControlCodesClaimNoText) {
    EXPECT_TRUE(KeyPressClaimsText(Key(SDLK_a)));
    EXPECT_TRUE(KeyPressClaimsText(Key(SDLK_F5)));
    EXPECT_FALSE(KeyPressClaimsText(Key(SDLK_RETURN)));
    EXPECT_FALSE(KeyPressClaimsText(Key(SDLK_ESCAPE)));
    EXPECT_FALSE(KeyPressClaimsText(Key(SDLK_a, KMOD_LCTRL)));
}

// One press can bring several characters. The first rides on the real key; the others follow in
// order as key-downs with virtual key 0, so the key itself is not seen as pressed three times.
TEST(KeyTranslation, EveryCharacterOfALongerTextArrivesOnce) {
    const auto events = TranslateKeyPress(Key(SDLK_x), "xyz");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].virtualKey, 'X');
    EXPECT_EQ(events[0].character, 'x');
    for (std::size_t index = 1; index < 3; ++index) {
        EXPECT_EQ(events[index].kind, InputKind::KeyDown);
        EXPECT_EQ(events[index].virtualKey, 0);
        EXPECT_EQ(events[index].character, "xyz"[index]);
    }
}

TEST(KeyTranslation, KeysWithoutCodeOrTextGiveNothing) {
    // With neither a virtual key nor text there is nothing to report, so the list is empty rather
    // than holding an event full of zeros.
    EXPECT_TRUE(TranslateKeyPress(Key(SDLK_F1), "").empty());
    SDL_KeyboardEvent release = Key(SDLK_F1);
    release.type = SDL_KEYUP;
    EXPECT_FALSE(TranslateKeyRelease(release));
}

// Shift changes the flag but not the key: the release still names '9', whatever character the
// shifted key typed.
TEST(KeyTranslation, ReleaseHasTheKeyAndNoCharacter) {
    SDL_KeyboardEvent release = Key(SDLK_9, KMOD_LSHIFT);
    release.type = SDL_KEYUP;
    const auto input = TranslateKeyRelease(release);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->kind, InputKind::KeyUp);
    EXPECT_EQ(input->virtualKey, '9');
    EXPECT_EQ(input->character, 0);
    EXPECT_TRUE(input->shift);
}

TEST(KeyTranslation, LooseTextBecomesCharacterOnlyPresses) {
    SDL_TextInputEvent text{};
    text.type = SDL_TEXTINPUT;
    text.windowID = 3;
    // The literal is split because a hex escape takes in every hex digit after it, and "\x83"
    // followed directly by 2 would be read as one number. The three snowman bytes must vanish as a
    // unit, leaving 4 and 2.
    std::strcpy(text.text,
                "4\xe2\x98\x83"
                "2");  // the snowman is outside the character set
    const auto events = TranslateLooseText(text);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].character, '4');
    EXPECT_EQ(events[1].character, '2');
    for (const InputEvent& event : events) {
        EXPECT_EQ(event.kind, InputKind::KeyDown);
        // The window comes from the text event itself, here 3, as there is no key press to take it
        // from.
        EXPECT_EQ(event.window, 3u);
        EXPECT_EQ(event.virtualKey, 0);
    }
}

TEST(TypedText, KeepsOnlyCharactersTheProgramCanShow) {
    // Over-long forms must not slip through as the character they would decode to: c1 81 would
    // give 0x41, 'A', and e0 83 a9 would give 0xe9. After a broken sequence, reading resumes at
    // the byte that broke it, so c3 followed by 'a' still yields the 'a'.
    const struct {
        const char* name;
        std::string utf8;
        std::string expected;
    } cases[] = {
        {"ASCII", "Plot 30", "Plot 30"},
        {"Latin-1", "\xc2\xa0\xc3\xbf", "\xa0\xff"},
        {"control characters",
         "a\tb\x7f"
         "c",
         "abc"},
        {"C1 controls", "\xc2\x85", ""},
        {"the code page's own marks", "\xe2\x82\xac\xe2\x80\x9c\xc5\xb8", "\x80\x93\x9f"},
        {"outside the code page", "\xc4\x80\xe2\x82\xad\xf0\x9f\x98\x80", ""},
        {"over-long ASCII", "\xc1\x81", ""},
        {"over-long Latin-1", "\xe0\x83\xa9", ""},
        {"stray continuation",
         "\x80"
         "a",
         "a"},
        {"broken sequence resumes",
         "\xc3"
         "a",
         "a"},
        {"truncated at the end", "b\xe2\x82", "b"},
        {"invalid lead byte", "\xf8\x88\x80\x80\x80z", "z"},
    };
    for (const auto& textCase : cases) {
        EXPECT_EQ(TypedCharacters(textCase.utf8), textCase.expected) << textCase.name;
    }
}

// The clipboard's text keeps its control characters (a pasted line break is the edit box's to
// judge), and each character comes back as it went out.
TEST(ClipboardText, ConvertsBetweenUtf8AndTheCodePage) {
    // Unlike typed text, the line break survives here. The euro sign takes three bytes in UTF-8
    // and one, 0x80, in the code page.
    EXPECT_EQ(AnsiFromUtf8("\xc3\xa9\xe2\x82\xac 5\r\n"), "\xe9\x80 5\r\n");
    EXPECT_EQ(AnsiFromUtf8("\xe2\x98\x83x\xc2\x81"), "x") << "characters outside it are dropped";
    EXPECT_EQ(Utf8FromAnsi("\xe9"
                           "5"),
              "\xc3\xa9"
              "5");
    EXPECT_EQ(Utf8FromAnsi("a\x81\x8d\x8f\x90\x9d"), "a") << "unassigned bytes are dropped";
    std::string everyByte;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop. Byte 0 is left out.
    for (int byte = 1; byte < 256; ++byte) everyByte.push_back(static_cast<char>(byte));
    const std::string assigned = AnsiFromUtf8(Utf8FromAnsi(everyByte));
    // Of the 255 bytes, the five unassigned ones (81, 8d, 8f, 90, 9d) are lost on the way out,
    // leaving 250.
    EXPECT_EQ(assigned.size(), 255u - 5u);
    // Comparing the UTF-8 forms also proves that the surviving bytes kept their values and order,
    // which the size alone would not.
    EXPECT_EQ(Utf8FromAnsi(assigned), Utf8FromAnsi(everyByte));
}

}  // namespace
}  // namespace platform
