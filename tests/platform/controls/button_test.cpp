// The push button: what a click, a press dragged off the button and the space bar send to the
// parent, focus and capture, and the exact pixels of its raised and pressed 3-D look.
#include <gtest/gtest.h>

#include <optional>

#include "control_fixture.h"

namespace platform::testing {
namespace {

// Puts a default and a plain push button on the fixture's parent window and checks the commands,
// capture, focus and pixels that input brings about. Events and probes are queued on the session
// as steps: SendMouse and SendKey add input, session.Then adds a look at the state in between, and
// RunPending plays them in order. Values filled in by a Then step may therefore be read only after
// RunPending. Positions are client pixels of the parent, which also records the commands.
constexpr int DEFAULT_ID = 10;
constexpr int PLAIN_ID = 11;
constexpr int BUTTON_X = 20;
constexpr int PLAIN_X = 120;
constexpr int BUTTON_Y = 20;
constexpr int BUTTON_WIDTH = 80;
constexpr int BUTTON_HEIGHT = 25;
// The default button covers (20, 20)-(100, 45). The inside point is (60, 32), near its middle, and
// OUTSIDE_Y is 80, well below its lower edge.
constexpr int INSIDE_X = BUTTON_X + 40;
constexpr int INSIDE_Y = BUTTON_Y + 12;
constexpr int OUTSIDE_Y = BUTTON_Y + 60;

class ButtonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        defaultButton = CreateChild("button", "Plot", BS_DEFPUSHBUTTON, BUTTON_X, BUTTON_Y,
                                    BUTTON_WIDTH, BUTTON_HEIGHT, DEFAULT_ID);
        plainButton = CreateChild("button", "Close", BS_PUSHBUTTON, PLAIN_X, BUTTON_Y, BUTTON_WIDTH,
                                  BUTTON_HEIGHT, PLAIN_ID);
        ASSERT_TRUE(defaultButton);
        ASSERT_TRUE(plainButton);
    }

    // The pixel of the default button at its own coordinates.
    Pixel ButtonPixel(int x, int y) const { return At(BUTTON_X + x, BUTTON_Y + y); }
    // Pixel (2, 2) is highlight on the raised default button and shadow on the pressed one, so it
    // alone tells the two apart. This does not carry over to the plain button, where (2, 2) is
    // face colour when raised.
    bool LooksPressed() const { return ButtonPixel(2, 2) == SystemPixel(COLOR_BTNSHADOW); }

    // The parent gets the control's id as wParam, and in lParam the button's handle as the low
    // word with notification code 0 as the high word.
    Command ClickOf(HWND button, int id) const {
        return {static_cast<WPARAM>(id), MAKELPARAM(button.value, 0)};
    }

    HWND defaultButton;
    HWND plainButton;
};

TEST_F(ButtonTest, ClickSendsOneCommandTakesTheFocusAndCapturesWhileHeld) {
    // Stays empty if the step never runs, which a plain false could not show.
    std::optional<bool> capturedWhileHeld;
    SendMouse(InputKind::MouseDown, INSIDE_X, INSIDE_Y);
    session.Then(
        [&] { capturedWhileHeld = GetCapture() == defaultButton && GetFocus() == defaultButton; });
    SendMouse(InputKind::MouseUp, INSIDE_X, INSIDE_Y);
    session.ClickControl(PLAIN_ID);
    session.RunPending();

    EXPECT_EQ(capturedWhileHeld, true);
    EXPECT_EQ(commands, (std::vector<Command>{ClickOf(defaultButton, DEFAULT_ID),
                                              ClickOf(plainButton, PLAIN_ID)}));
    EXPECT_EQ(GetFocus(), plainButton);
    EXPECT_FALSE(GetCapture());
}

TEST_F(ButtonTest, PressDraggedOffShowsUnpressedAndReleasingOutsideSendsNothing) {
    std::vector<bool> looks;
    // Queues a probe that reads the pixel when its turn comes, so each call must follow the event
    // whose effect it records. The results vector has to outlive RunPending.
    const auto record = [&] { session.Then([&] { looks.push_back(LooksPressed()); }); };
    SendMouse(InputKind::MouseDown, INSIDE_X, INSIDE_Y);
    record();
    SendMouse(InputKind::MouseMove, INSIDE_X, OUTSIDE_Y);
    record();
    SendMouse(InputKind::MouseMove, INSIDE_X, INSIDE_Y);
    record();
    SendMouse(InputKind::MouseMove, BUTTON_X - 5, INSIDE_Y);  // left of it: negative client x
    record();
    SendMouse(InputKind::MouseUp, BUTTON_X - 5, INSIDE_Y);
    record();
    // Queued rather than checked at once: the events above have not been played yet, so an
    // immediate look would find no commands whatever the button does.
    session.Then([&] { EXPECT_TRUE(commands.empty()); });
    // Out and back in again before the release: that is a click.
    SendMouse(InputKind::MouseDown, INSIDE_X, INSIDE_Y);
    SendMouse(InputKind::MouseMove, INSIDE_X, OUTSIDE_Y);
    SendMouse(InputKind::MouseMove, INSIDE_X, INSIDE_Y);
    SendMouse(InputKind::MouseUp, INSIDE_X, INSIDE_Y);
    session.RunPending();

    // In order: pressed, dragged below, back inside, dragged off to the left, released outside.
    EXPECT_EQ(looks, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(commands, (std::vector<Command>{ClickOf(defaultButton, DEFAULT_ID)}));
    EXPECT_FALSE(GetCapture());
}

TEST_F(ButtonTest, APressWhoseCaptureIsTakenAwayEndsAndItsLaterReleaseSendsNothing) {
    SendMouse(InputKind::MouseDown, INSIDE_X, INSIDE_Y);
    // What a message box does to its owner while the button is held.
    session.Then([&] {
        // Disabling the parent ends the button's capture. It is enabled again at once so that the
        // move and the release below still arrive at a window that takes input.
        EnableWindow(parent, FALSE);
        EnableWindow(parent, TRUE);
    });
    SendMouse(InputKind::MouseMove, INSIDE_X, INSIDE_Y);
    SendMouse(InputKind::MouseUp, INSIDE_X, INSIDE_Y);
    session.RunPending();

    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(LooksPressed());
    EXPECT_FALSE(GetCapture());
}

TEST_F(ButtonTest, SpacePressesOnKeyDownAndClicksOnKeyUp) {
    // Key events are addressed to the parent's display window, and the focus decides which control
    // gets them.
    SetFocus(defaultButton);
    std::optional<bool> pressedBeforeRelease;
    // A starting value that cannot pass for the expected 0 if the step never runs.
    std::size_t commandsBeforeRelease = 99;
    SendKey(InputKind::KeyDown, VK_SPACE, ' ');
    session.Then([&] {
        pressedBeforeRelease = LooksPressed();
        commandsBeforeRelease = commands.size();
    });
    SendKey(InputKind::KeyUp, VK_SPACE);
    // Other keys do nothing.
    session.Press(VK_RETURN, '\r');
    session.Press('A', 'a');
    session.RunPending();

    EXPECT_EQ(pressedBeforeRelease, true);
    EXPECT_EQ(commandsBeforeRelease, 0u);
    EXPECT_FALSE(LooksPressed());
    EXPECT_EQ(commands, (std::vector<Command>{ClickOf(defaultButton, DEFAULT_ID)}));
}

struct FacePixel {
    int x;  // negative: from the right or bottom edge, -1 being the last pixel
    int y;
    int colorIndex;  // -1: the parent's colour shows through
};

TEST_F(ButtonTest, FaceHasTheClassicFramePixels) {
    const int black = COLOR_WINDOWFRAME;
    const int white = COLOR_BTNHIGHLIGHT;
    const int grey = COLOR_BTNSHADOW;
    const int face = COLOR_BTNFACE;
    struct LookCase {
        const char* name;
        int buttonX;
        bool pressed;
        std::vector<FacePixel> pixels;
    };
    // The default button has a second black line inside its frame, so its bevel starts one pixel
    // further in: highlight at (2, 2), against (1, 1) on the plain one. Pressed, it has a single
    // shadow line at the top and left and plain face at the bottom right. The corner pixels probed
    // belong to the parent.
    const LookCase cases[] = {
        {"default, raised",
         BUTTON_X,
         false,
         {{0, 0, -1},
          {-1, -1, -1},
          {1, 0, black},
          {0, 1, black},
          {1, 1, black},
          {-2, -2, black},
          {2, 2, white},
          {2, -4, white},
          {-4, 2, white},
          {-3, 2, grey},
          {-3, -3, grey},
          {-4, -4, grey},
          {-5, -5, face},
          {3, 3, face}}},
        {"default, pressed",
         BUTTON_X,
         true,
         {{0, 0, -1},
          {1, 1, black},
          {2, 2, grey},
          {-3, 2, grey},
          {2, -3, grey},
          {3, 3, face},
          {-3, -3, face},
          {-4, -4, face}}},
        {"plain, raised",
         PLAIN_X,
         false,
         {{0, 0, -1},
          {-1, 0, -1},
          {1, 0, black},
          {-1, 1, black},
          {1, 1, white},
          {-3, 1, white},
          {-2, 1, grey},
          {-2, -2, grey},
          {-3, -3, grey},
          {-4, -4, face},
          {2, 2, face}}},
    };
    for (const LookCase& look : cases) {
        SCOPED_TRACE(look.name);
        const int x = look.buttonX + BUTTON_WIDTH / 2;
        if (look.pressed) SendMouse(InputKind::MouseDown, x, INSIDE_Y);
        session.Then([&] {
            // One snapshot serves all probes of a look, so they describe the same moment, while
            // the button is still held in the pressed case.
            const Surface snapshot = session.Snapshot(parent);
            for (const FacePixel& pixel : look.pixels) {
                // Negative positions count back from the far edge: with a width of 80, -3 becomes
                // 77, which is x 97 for the default button and 197 for the plain one.
                const int px = look.buttonX + (pixel.x < 0 ? BUTTON_WIDTH + pixel.x : pixel.x);
                const int py = BUTTON_Y + (pixel.y < 0 ? BUTTON_HEIGHT + pixel.y : pixel.y);
                const Pixel expected =
                    pixel.colorIndex < 0 ? ToPixel(PARENT_COLOR) : SystemPixel(pixel.colorIndex);
                EXPECT_EQ(snapshot.At(px, py), expected)
                    << "at button pixel (" << pixel.x << ", " << pixel.y << ")";
            }
        });
        // Let go below the button, so the press ends without a click and leaves the button raised.
        if (look.pressed) SendMouse(InputKind::MouseUp, x, OUTSIDE_Y);
        // Must run inside the loop body, because the queued step refers to this round's look.
        session.RunPending();
    }
}

// The bounding box of the dark pixels inside the default button's face: caption and focus mark.
Rect CaptionBox(const Surface& snapshot) {
    Rect box;
    // The margin of 3 keeps the black frame lines out; they would otherwise stretch the box to the
    // button's edges.
    for (int y = BUTTON_Y + 3; y < BUTTON_Y + BUTTON_HEIGHT - 3; ++y) {
        for (int x = BUTTON_X + 3; x < BUTTON_X + BUTTON_WIDTH - 3; ++x) {
            const Pixel pixel = snapshot.At(x, y);
            if (PixelRed(pixel) < 64 && PixelGreen(pixel) < 64 && PixelBlue(pixel) < 64) {
                // The right and bottom edges are exclusive, so a single pixel is a 1 by 1
                // rectangle. With no dark pixel the box stays empty, which the caller checks for.
                box = box.Union({x, y, x + 1, y + 1});
            }
        }
    }
    return box;
}

TEST_F(ButtonTest, PressedCaptionMovesOnePixelDownAndRight) {
    SetFocus(defaultButton);  // as the press will leave it, so the focus mark moves along
    session.RunPending();
    const Rect raised = CaptionBox(session.Snapshot(parent));
    Rect pressed;
    SendMouse(InputKind::MouseDown, INSIDE_X, INSIDE_Y);
    session.Then([&] { pressed = CaptionBox(session.Snapshot(parent)); });
    SendMouse(InputKind::MouseUp, INSIDE_X, OUTSIDE_Y);
    session.RunPending();

    ASSERT_FALSE(raised.IsEmpty());
    EXPECT_EQ(pressed, raised.Offset(1, 1));
    // Centred: as much room left as right, give or take the odd pixel.
    EXPECT_LE(std::abs((raised.left - BUTTON_X) - (BUTTON_X + BUTTON_WIDTH - raised.right)), 1);
}

TEST_F(ButtonTest, FocusShowsADottedRectangleInsideTheFace) {
    SetFocus(plainButton);
    session.RunPending();
    // The focus is on the other button here, so between the two pictures this button should differ
    // only by its focus mark.
    const Surface unfocused = session.Snapshot(parent);
    SetFocus(defaultButton);
    session.RunPending();
    const Surface focused = session.Snapshot(parent);

    int changed = 0;
    for (int y = BUTTON_Y; y < BUTTON_Y + BUTTON_HEIGHT; ++y) {
        for (int x = BUTTON_X; x < BUTTON_X + BUTTON_WIDTH; ++x) {
            if (focused.At(x, y) == unfocused.At(x, y)) continue;
            ++changed;
            EXPECT_EQ(focused.At(x, y), SystemPixel(COLOR_BTNTEXT)) << x << ", " << y;
            EXPECT_EQ(unfocused.At(x, y), SystemPixel(COLOR_BTNFACE)) << x << ", " << y;
            EXPECT_TRUE((Rect{BUTTON_X + 4, BUTTON_Y + 4, BUTTON_X + BUTTON_WIDTH - 4,
                              BUTTON_Y + BUTTON_HEIGHT - 4})
                            .Contains(x, y))
                << x << ", " << y;
        }
    }
    // Without this the loop would also pass when no focus mark is drawn at all.
    EXPECT_GT(changed, 20);
    // Dotted: two neighbours along its top edge never both change.
    const int top = BUTTON_Y + 4;
    // x runs from 24 to 94, so the last pair compared is 94 and 95, the end of the rectangle's top
    // edge.
    for (int x = BUTTON_X + 4; x + 1 < BUTTON_X + BUTTON_WIDTH - 4; ++x) {
        const bool here = focused.At(x, top) != unfocused.At(x, top);
        const bool next = focused.At(x + 1, top) != unfocused.At(x + 1, top);
        EXPECT_FALSE(here && next) << x;
    }
}

}  // namespace
}  // namespace platform::testing
