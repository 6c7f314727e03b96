// Timer records; the classic SetTimer and KillTimer are in timer_services.cpp.
#include "platform/window/timers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/window/serial_numbers.h"
#include "platform/window/window_state.h"
#include "platform/window/window_tree.h"

namespace platform {
namespace {

// As many as the classic platform had for the whole system, and far more than the program needs.
constexpr std::size_t MAX_TIMERS = 32;
struct Timer {
    HWND hwnd;
    UINT id = 0;
    std::uint32_t period = 0;
    std::uint32_t dueTime = 0;
    std::uint32_t tolerance = 0;  // how late it may come to share a wake; 0 for on time
    TIMERPROC procedure = nullptr;
    LPARAM name = 0;  // unique for the life of the window system, never 0
};

// The live timers, in creation order.
struct TimerTable {
    std::vector<Timer> timers;
};
ResettableState<TimerTable> table;
SerialNumbers names;

Timer* FindTimer(HWND hwnd, UINT id) {
    const auto found =
        std::find_if(table->timers.begin(), table->timers.end(),
                     [&](const Timer& timer) { return timer.hwnd == hwnd && timer.id == id; });
    return found == table->timers.end() ? nullptr : &*found;
}

// Timers without a window get an identifier of their own, as the classic platform ignores the one
// given for them.
UINT FreeWindowlessId() {
    for (UINT id = 1;; ++id) {
        if (!FindTimer(HWND{}, id)) return id;
    }
}

}  // namespace

bool TimeReached(std::uint32_t now, std::uint32_t time) {
    return static_cast<std::int32_t>(now - time) >= 0;
}

std::optional<std::uint32_t> NextTimerDue(const MessageFilter& filter) {
    std::optional<std::uint32_t> earliest;
    const std::uint32_t now = CurrentClock().Now();
    for (const Timer& timer : table->timers) {
        if (!filter.Takes(timer.hwnd, WM_TIMER)) continue;
        if (!earliest || static_cast<std::int32_t>((timer.dueTime - now) - (*earliest - now)) < 0) {
            earliest = timer.dueTime;
        }
    }
    return earliest;
}

std::optional<std::uint32_t> NextTimerWake(const MessageFilter& filter) {
    const std::optional<std::uint32_t> first = NextTimerDue(filter);
    if (!first) return first;
    // Offsets from now, so that the wrap of the clock does not matter.
    const std::uint32_t now = CurrentClock().Now();
    const auto offset = [now](const Timer& timer) {
        return static_cast<std::int32_t>(timer.dueTime - now);
    };
    std::int32_t wake = static_cast<std::int32_t>(*first - now);
    // Due already: the loop takes it without waiting.
    if (wake <= 0) return first;
    for (;;) {
        // The latest the timers due by the wake allow, and the next due time after it.
        std::int32_t latest = INT32_MAX;
        std::optional<std::int32_t> next;
        for (const Timer& timer : table->timers) {
            if (!filter.Takes(timer.hwnd, WM_TIMER)) continue;
            const std::int32_t due = offset(timer);
            if (due <= wake) {
                latest = std::min(latest, due + static_cast<std::int32_t>(timer.tolerance));
            } else if (!next || due < *next) {
                next = due;
            }
        }
        if (!next || *next > latest) return now + static_cast<std::uint32_t>(wake);
        wake = *next;
    }
}

std::optional<MSG> TakeDueTimer(std::uint32_t now, const MessageFilter& filter, bool remove) {
    Timer* chosen = nullptr;
    for (Timer& timer : table->timers) {
        if (!TimeReached(now, timer.dueTime) || !filter.Takes(timer.hwnd, WM_TIMER)) continue;
        // Most overdue first; the vector keeps creation order, so ties go to the older timer.
        if (!chosen || static_cast<std::int32_t>(timer.dueTime - chosen->dueTime) < 0)
            chosen = &timer;
    }
    if (!chosen) return std::nullopt;
    const MSG msg =
        MakeMessage(chosen->hwnd, WM_TIMER, chosen->id, chosen->procedure ? chosen->name : 0, now);
    if (remove) chosen->dueTime = now + chosen->period;
    return msg;
}

TIMERPROC TimerProcedure(LPARAM timerName) {
    if (timerName == 0) return nullptr;
    for (const Timer& timer : table->timers) {
        if (timer.name == timerName) return timer.procedure;
    }
    return nullptr;
}

void KillTimersOf(HWND hwnd) {
    std::erase_if(table->timers, [hwnd](const Timer& timer) { return timer.hwnd == hwnd; });
}

UINT StartTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC timerProc, std::uint32_t tolerance) {
    const std::uint32_t now = CurrentClock().Now();
    // A period of 0 would make a timer due at every idle moment; the classic platform never fired
    // faster than its tick either.
    const std::uint32_t period = std::max<std::uint32_t>(elapse, 1);
    if (hwnd) {
        if (Timer* existing = FindTimer(hwnd, id)) {
            existing->period = period;
            existing->dueTime = now + period;
            existing->tolerance = tolerance;
            existing->procedure = timerProc;
            return id == 0 ? 1 : id;
        }
    }
    if (table->timers.size() >= MAX_TIMERS) return 0;
    const UINT chosenId = hwnd ? id : FreeWindowlessId();
    table->timers.push_back(
        {hwnd, chosenId, period, now + period, tolerance, timerProc, names.Next()});
    return chosenId == 0 ? 1 : chosenId;
}

bool StopTimer(HWND hwnd, UINT id) {
    const auto before = table->timers.size();
    std::erase_if(table->timers,
                  [&](const Timer& timer) { return timer.hwnd == hwnd && timer.id == id; });
    return table->timers.size() != before;
}

}  // namespace platform
