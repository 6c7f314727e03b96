// The browser display; see browser_display.h.
#include "platform/backend/web/browser/browser_display.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/backend/web/browser_keys.h"
#include "platform/raster/font_charset.h"

namespace platform::browser {
namespace {

// On the wrapping millisecond clock: whether a time is at or before another.
bool NotAfter(std::uint32_t time, std::uint32_t limit) {
    // The unsigned difference wraps with the clock, and its sign tells the order as long as the
    // two times lie less than 2^31 ms (about 24.8 days) apart. With time 0xFFFFFFF0 and limit 0x10
    // the difference is 0x20, so the time counts as earlier although its number is larger.
    return static_cast<std::int32_t>(limit - time) >= 0;
}

std::optional<MouseButton> ButtonFor(std::int32_t button) {
    switch (button) {
    case 0: return MouseButton::Left;
    case 1: return MouseButton::Middle;
    case 2: return MouseButton::Right;
    default: return std::nullopt;
    }
}

// The length is bounded by the array, so a text that fills all 32 bytes without a terminator is
// not read past its end. The view points into the event and lives no longer than it.
std::string_view Terminated(const char (&text)[32]) {
    return std::string_view(text, strnlen(text, sizeof text));
}

}  // namespace

// The way through 64 bits matters: converting a double beyond the 32-bit range straight to
// uint32_t is undefined, while the second cast reduces modulo 2^32, so 4294967300.7 gives 4.
std::uint32_t BrowserClock::Now() const {
    // The tick count wraps at 2^32 milliseconds, as the classic one does.
    return static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(std::floor(grelvian_bridge_now())));
}

BrowserDisplay::BrowserDisplay()
    : screen(grelvian_bridge_screen_width(), grelvian_bridge_screen_height()) {
    grelvian_bridge_open(screen.Width(), screen.Height());
    Flush();
}

DisplayWindowId BrowserDisplay::AddWindow(const std::string&, const Rect& screenRect) {
    const DisplayWindowId id = ++lastWindowId;
    screen.Add(id, screenRect);
    return id;
}

void BrowserDisplay::RemoveWindow(DisplayWindowId window) {
    screen.Remove(window);
    // Input already routed to this window would otherwise still come out of WaitInput under an id
    // that is gone.
    std::erase_if(pending, [window](const InputEvent& input) { return input.window == window; });
    Flush();
}

void BrowserDisplay::Show(DisplayWindowId window, WindowShow show) {
    // The page has no task bar to keep a minimised window on: it is hidden until shown again.
    screen.SetVisible(window, show == WindowShow::Normal);
    Flush();
}

void BrowserDisplay::Raise(DisplayWindowId window) {
    screen.Raise(window);
    Flush();
}

void BrowserDisplay::Present(DisplayWindowId window, const Surface& surface, const Rect& changed) {
    screen.Present(window, surface, changed);
    Flush();
}

void BrowserDisplay::Flush() {
    const Rect area = screen.Compose();
    if (area.IsEmpty()) return;
    // The block is packed without gaps between rows, four bytes a pixel: an area of 10 x 2 takes
    // 80 bytes.
    rgba.resize(static_cast<std::size_t>(area.Width()) * area.Height() * 4);
    std::size_t index = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (const Pixel pixel : screen.Screen().Row(y).subspan(
                 static_cast<std::size_t>(area.left), static_cast<std::size_t>(area.Width()))) {
            rgba[index++] = PixelRed(pixel);
            rgba[index++] = PixelGreen(pixel);
            rgba[index++] = PixelBlue(pixel);
            rgba[index++] = 0xFF;
        }
    }
    grelvian_bridge_paint(rgba.data(), area.left, area.top, area.Width(), area.Height());
}

void BrowserDisplay::Translate(const BridgeEvent& event) {
    const bool shift = (event.modifiers & SHIFT) != 0;
    const bool control = (event.modifiers & CONTROL) != 0;
    // Queues a mouse event at the window and position the compositor routed it to, or drops it
    // when there is no such window. For a press or release the caller must have checked ButtonFor
    // first, since its result is dereferenced here.
    auto mouse = [&](InputKind kind, const std::optional<RoutedPointer>& routed) {
        if (!routed) return;
        InputEvent input;
        input.kind = kind;
        input.window = routed->window;
        input.x = routed->x;
        input.y = routed->y;
        input.shift = shift;
        input.control = control;
        if (kind != InputKind::MouseMove) {
            input.button = *ButtonFor(event.button);
            // The browser counts on (a third quick press is 3); the classic mouse pairs presses.
            input.clickCount = event.clicks > 0 && event.clicks % 2 == 0 ? 2 : 1;
        }
        pending.push_back(input);
    };
    const BrowserKey key{Terminated(event.key),
                         Terminated(event.code),
                         static_cast<char32_t>(event.character),
                         shift,
                         control,
                         (event.modifiers & ALT) != 0,
                         (event.modifiers & META) != 0};
    // Keyboard input goes to the window in front when the event is translated, so a release can
    // reach another window than its press did. With no front window it is dropped.
    const auto front = screen.Front();
    switch (event.kind) {
    case BridgeEventKind::MouseMove:
        mouse(InputKind::MouseMove, screen.RouteMove(event.x, event.y));
        break;
    case BridgeEventKind::MouseDown:
        if (ButtonFor(event.button))
            mouse(InputKind::MouseDown, screen.RoutePress(event.x, event.y));
        break;
    case BridgeEventKind::MouseUp:
        if (ButtonFor(event.button))
            mouse(InputKind::MouseUp, screen.RouteRelease(event.x, event.y));
        break;
    case BridgeEventKind::KeyDown:
        if (front) {
            if (auto input = BrowserKeyDown(key, *front)) pending.push_back(*input);
        }
        break;
    case BridgeEventKind::KeyUp:
        if (front) {
            if (auto input = BrowserKeyUp(key, *front)) pending.push_back(*input);
        }
        break;
    case BridgeEventKind::Text:
        if (front) {
            const char32_t character = key.character;
            for (const InputEvent& input : BrowserComposedText({&character, 1}, *front))
                pending.push_back(input);
        }
        break;
    }
}

// Each pass looks for posted work or a wake, then input, then the deadline, and sleeps only when
// none of them ends the wait. An empty result therefore means either a wake or a deadline reached.
std::optional<InputEvent> BrowserDisplay::WaitInput(std::optional<std::uint32_t> deadline) {
    for (;;) {
        if (RunPostedWork() || woken) {
            woken = false;
            return std::nullopt;
        }
        // An event may queue nothing, such as a move over no window, so events are taken until one
        // does or the bridge has no more.
        BridgeEvent event{};
        while (pending.empty() && grelvian_bridge_take_event(&event)) Translate(event);
        if (!pending.empty()) {
            const InputEvent input = pending.front();
            pending.pop_front();
            return input;
        }
        const std::uint32_t now = clock.Now();
        // Checked after the queue, so waiting input is still delivered when the deadline has
        // already passed.
        if (deadline && NotAfter(*deadline, now)) return std::nullopt;
        if (!firstFrameTold) {
            firstFrameTold = true;
            grelvian_bridge_first_frame();
        }
        // The deadline lies ahead here, and the subtraction holds across the wrap: deadline 5 at
        // time 0xFFFFFFFB waits 10 ms.
        grelvian_bridge_wait(deadline ? static_cast<int>(*deadline - now) : -1);
    }
}

std::string BrowserDisplay::ClipboardText() {
    // A capacity of 0 copies nothing and only asks for the count.
    std::u32string characters(static_cast<std::size_t>(grelvian_bridge_clipboard(nullptr, 0)), 0);
    const int held =
        grelvian_bridge_clipboard(characters.data(), static_cast<int>(characters.size()));
    // The second call may report another count than the first: of 5 characters made room for, a
    // report of 3 keeps 3 and a report of 8 keeps 5.
    characters.resize(std::min(characters.size(), static_cast<std::size_t>(held)));
    std::string text;
    for (const char32_t character : characters) {
        // Characters the program's code page lacks are left out, as typing them would be.
        if (const auto byte = AnsiFromCharacter(character)) text += static_cast<char>(*byte);
    }
    return text;
}

void BrowserDisplay::SetClipboardText(const std::string& text) {
    std::u32string characters;
    for (const char byte : text) {
        // Bytes with no assigned character are skipped. The cast keeps bytes from 0x80 up from
        // turning negative where char is signed.
        if (IsAssignedAnsi(static_cast<unsigned char>(byte)))
            characters += CharacterFromAnsi(static_cast<unsigned char>(byte));
    }
    grelvian_bridge_set_clipboard(characters.data(), static_cast<int>(characters.size()));
}

}  // namespace platform::browser
