// The headless display and its waiting rule: a wait first delivers events a step already made,
// then lets the time of a running Advance pass (up to the deadline the program waits for, or to
// the Advance's end), and otherwise plays the next step. Without an Advance, time stands still:
// a timer never fires by itself.
#include "platform/backend/headless/headless_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "classic/user.h"

namespace platform::headless {
namespace {

// On the wrapping millisecond clock: whether a time is at or before another.
bool NotAfter(std::uint32_t time, std::uint32_t limit) {
    return static_cast<std::int32_t>(limit - time) >= 0;
}

}  // namespace

HeadlessDisplay::HeadlessDisplay(int screenWidth, int screenHeight)
    : screenWidth(screenWidth), screenHeight(screenHeight) {}

void HeadlessDisplay::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

DisplayWindowId HeadlessDisplay::AddWindow(const std::string& title, const Rect& screenRect) {
    const DisplayWindowId id = ++lastWindowId;
    windows.emplace(id, ScreenWindow{title, screenRect, WindowShow::Hidden,
                                     Surface(std::max(1, screenRect.Width()),
                                             std::max(1, screenRect.Height()))});
    order.insert(order.begin(), id);
    return id;
}

void HeadlessDisplay::RemoveWindow(DisplayWindowId window) {
    windows.erase(window);
    std::erase(order, window);
}

void HeadlessDisplay::SetTitle(DisplayWindowId window, const std::string& title) {
    if (auto found = windows.find(window); found != windows.end()) found->second.title = title;
}

void HeadlessDisplay::Show(DisplayWindowId window, WindowShow show) {
    if (auto found = windows.find(window); found != windows.end()) found->second.show = show;
}

void HeadlessDisplay::Raise(DisplayWindowId window) {
    if (!windows.contains(window)) return;
    ++raises;
    std::erase(order, window);
    order.insert(order.begin(), window);
}

void HeadlessDisplay::Present(DisplayWindowId window, const Surface& surface, const Rect& changed) {
    presents.push_back({window, changed});
    auto found = windows.find(window);
    if (found == windows.end()) return;
    Surface& presented = found->second.presented;
    if (presented.Width() != surface.Width() || presented.Height() != surface.Height()) {
        presented = surface;
        return;
    }
    const Rect area = changed.Intersect(surface.Bounds());
    for (int y = area.top; y < area.bottom; ++y) {
        const auto source = surface.Row(y).subspan(static_cast<std::size_t>(area.left),
                                                   static_cast<std::size_t>(area.Width()));
        std::copy(source.begin(), source.end(), presented.Row(y).begin() + area.left);
    }
}

const ScreenWindow* HeadlessDisplay::FindScreenWindow(DisplayWindowId window) const {
    const auto found = windows.find(window);
    return found == windows.end() ? nullptr : &found->second;
}

bool HeadlessDisplay::HasPendingWork() const {
    return !script.Empty() || !pendingEvents.empty() || timePassesUntil.has_value();
}

std::optional<InputEvent> HeadlessDisplay::TakePendingEvent() {
    if (pendingEvents.empty()) return std::nullopt;
    InputEvent event = pendingEvents.front();
    pendingEvents.pop_front();
    return event;
}

std::optional<InputEvent> HeadlessDisplay::LetTimePassUntil(std::optional<std::uint32_t> deadline) {
    if (deadline && NotAfter(*deadline, *timePassesUntil)) {
        // The timer message is made at its deadline; the Advance goes on after it.
        if (!NotAfter(*deadline, clock.Now())) clock.Set(*deadline);
        return std::nullopt;
    }
    clock.Set(*timePassesUntil);
    timePassesUntil.reset();
    return std::nullopt;
}

void HeadlessDisplay::NothingMoved(std::optional<std::uint32_t> deadline) {
    if (clock.Now() != lastWaitTime) {
        lastWaitTime = clock.Now();
        stillWaits = 0;
    }
    if (++stillWaits >= STALLED_WAITS) Stall(deadline);
}

void HeadlessDisplay::Stall(std::optional<std::uint32_t> deadline) const {
    const std::string waitedFor =
        ranOut      ? std::string("after its script had run out")
        : !deadline ? std::string("waiting with no timer pending")
                    : "waiting until " + std::to_string(*deadline) + " ms, when a timer is due";
    std::string left;
    if (timePassesUntil) left = "an Advance to " + std::to_string(*timePassesUntil) + " ms and ";
    const int steps = script.Size();
    left += std::to_string(steps) + (steps == 1 ? " step" : " steps");
    std::fprintf(stderr,
                 "headless session: the program asked for input %d times in a row at %u ms on "
                 "the virtual clock, %s, and neither the clock nor the queue moved; still to "
                 "play: %s\n",
                 stillWaits, clock.Now(), waitedFor.c_str(), left.c_str());
    std::fflush(stderr);
    std::abort();
}

std::optional<InputEvent> HeadlessDisplay::WaitInput(std::optional<std::uint32_t> deadline) {
    // Work other threads handed over, and Wake(), end a wait as input would.
    const bool wasWoken = woken.exchange(false);
    if (RunPostedWork() || wasWoken) {
        stillWaits = 0;
        return std::nullopt;
    }
    if (auto event = TakePendingEvent()) {
        stillWaits = 0;
        return event;
    }
    // A deadline already reached is a look at waiting input, not a wait: no step is played.
    if (deadline && NotAfter(*deadline, clock.Now())) {
        NothingMoved(deadline);
        return std::nullopt;
    }
    if (timePassesUntil) {
        stillWaits = 0;
        return LetTimePassUntil(deadline);
    }

    auto step = script.TakeNext();
    if (!step) {
        // Once is the end of the script; again and again is a loop that ignores the WM_QUIT.
        if (ranOut) NothingMoved(deadline);
        ranOut = true;
        PostQuitMessage(RAN_OUT_EXIT_CODE);
        return std::nullopt;
    }
    stillWaits = 0;
    return std::visit(
        [&](auto& current) -> std::optional<InputEvent> {
            using Step = std::decay_t<decltype(current)>;
            if constexpr (std::is_same_v<Step, RunCode>) {
                current.code();
                return std::nullopt;
            } else if constexpr (std::is_same_v<Step, SendInput>) {
                for (const InputEvent& event : current.make()) pendingEvents.push_back(event);
                return TakePendingEvent();
            } else {
                timePassesUntil = clock.Now() + current.milliseconds;
                return LetTimePassUntil(deadline);
            }
        },
        *step);
}

}  // namespace platform::headless
