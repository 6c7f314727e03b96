// The JavaScript half of the browser backend, as C sees it: the functions browser_bridge.js
// defines for the page, and the layout of the events it hands over. Nothing but the browser
// display calls these.
#pragma once

#include <cstdint>

namespace platform::browser {

enum class BridgeEventKind : std::int32_t {
    MouseMove = 1,
    MouseDown = 2,
    MouseUp = 3,
    KeyDown = 4,
    KeyUp = 5,
    Text = 6,  // one character of composed text
};

enum BridgeModifier : std::int32_t { SHIFT = 1, CONTROL = 2, ALT = 4, META = 8 };

// Filled by grelvian_bridge_take_event; the script writes it field by field at these offsets.
struct BridgeEvent {
    BridgeEventKind kind;
    std::int32_t x;  // screen pixels of the program
    std::int32_t y;
    std::int32_t button;     // MouseEvent.button: 0 left, 1 middle, 2 right
    std::int32_t clicks;     // MouseEvent.detail
    std::int32_t modifiers;  // BridgeModifier bits
    std::int32_t character;  // the key's value when it is one character, or the composed one
    char key[32];            // KeyboardEvent.key, UTF-8, cut short when longer
    char code[32];           // KeyboardEvent.code
};
static_assert(sizeof(BridgeEvent) == 92, "browser_bridge.js writes this layout");

}  // namespace platform::browser

extern "C" {
// Sizes the canvas for a screen of this many program pixels and starts listening for input.
void grelvian_bridge_open(int width, int height);
// The screen size the page asks for (800 x 600 unless it says otherwise).
int grelvian_bridge_screen_width();
int grelvian_bridge_screen_height();
// Copies a block of RGBA bytes, width x height, to the canvas at (x, y).
void grelvian_bridge_paint(const std::uint8_t* rgba, int x, int y, int width, int height);
// The browser's clock, in milliseconds since the page started loading.
double grelvian_bridge_now();
// Takes the oldest input event; 0 when there is none.
int grelvian_bridge_take_event(platform::browser::BridgeEvent* event);
// Sleeps until input arrives or the time runs out (a negative time: until input). The program's
// stack is put aside meanwhile and the page returns to the browser's event loop.
void grelvian_bridge_wait(int milliseconds);
// The page's clipboard, as Unicode characters: copies at most capacity of them and returns how
// many it holds.
int grelvian_bridge_clipboard(char32_t* characters, int capacity);
void grelvian_bridge_set_clipboard(const char32_t* characters, int count);
// The program has drawn its first frame and waits for input.
void grelvian_bridge_first_frame();
// The program has ended with this status.
void grelvian_bridge_ended(int status);
}
