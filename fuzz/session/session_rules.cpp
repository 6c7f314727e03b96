// The rules of a session; see session_rules.h.
#include "fuzz/session/session_rules.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_area.h"
#include "chart/series_plot.h"
#include "engine/random.h"
#include "platform/controls/edit.h"
#include "platform/controls/edit_buffer.h"
#include "platform/gdi/context.h"
#include "platform/kernel/memory_checks.h"
#include "platform/window/message_queue.h"
#include "platform/window/timers.h"
#include "platform/window/window_system.h"
#include "shell/controller.h"
#include "shell/main_window.h"
#include "shell/texts.h"

namespace session_fuzz {
namespace {

// The program's animation period as these rules expect it; the clock and timer sums in
// CheckAnimation are all built on it.
constexpr std::uint32_t TICK_MS = 100;
constexpr std::int16_t MUTATION_PERCENT = 2;
constexpr std::int16_t CROSSOVER_PERCENT = 100;
constexpr int LONGEST_ACCEPTED_TEXT = 8;
// Kept free on both the left and the right of the text when CheckEditBox measures it.
constexpr int EDIT_MARGIN = 2;
// The chart's plot area inside the chart control, and how far from a segment's ideal line the
// 2-pixel pen may colour a pixel.
constexpr int PLOT_INSET_LEFT = 37;
constexpr int PLOT_INSET_TOP = 20;
constexpr int PLOT_INSET_RIGHT = 28;
constexpr int PLOT_INSET_BOTTOM = 35;
constexpr double PEN_REACH = 2.0;

// Takes a long, so callers cast sizes down to it before building a message.
std::string Number(long value) { return std::to_string(value); }

// The value a text is read as, by the rule the user is told: a whole number of at most eight
// digits from 0 to 99; the empty text counts as 0.
std::optional<int> AcceptedValue(const std::string& text) {
    // The length is tested before the digits are summed: eight digits reach at most 99,999,999,
    // which an int holds, so the sum below cannot overflow. It also means "000000007" is refused
    // for its nine characters although its value is 7.
    if (text.size() > LONGEST_ACCEPTED_TEXT) return std::nullopt;
    int value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') return std::nullopt;
        value = value * 10 + (digit - '0');
    }
    if (value > 99) return std::nullopt;
    return value;
}

// Runs the real engine a second time, with the seed cut to the low 16 bits of the tick count: a
// Plot at tick 65,636 is seeded with 100. The result depends on the seed and the percentage alone
// as long as the two rates match the program's.
std::array<float, GENERATION_COUNT> EngineSeries(std::uint32_t tickCount, int discard) {
    std::array<float, GENERATION_COUNT> series{};
    SeedRandom(static_cast<std::uint16_t>(tickCount & 0xFFFF));
    RunExperiment(series, static_cast<std::int16_t>(discard), MUTATION_PERCENT, CROSSOVER_PERCENT);
    return series;
}

// A range rather than one exact colour: red must be above 200 and both other channels below 80.
bool IsRed(platform::Pixel pixel) {
    return platform::PixelRed(pixel) > 200 && platform::PixelGreen(pixel) < 80 &&
           platform::PixelBlue(pixel) < 80;
}

struct Point {
    double x;
    double y;
};

// Projects p onto the line through a and b, then clamps the position t to the segment so that its
// ends count as round caps. For a (0,0) and b (10,0), the point (3,4) gives t = 0.3 and distance
// 4, while (13,4) gives t = 1.3, clamped to 1, and distance 5.
double DistanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // This is the squared length, which is what the projection divides by, so no root is needed
    // here.
    const double length = dx * dx + dy * dy;
    // Two neighbouring points can coincide; t = 0 then avoids a division by zero and measures the
    // distance to that single point.
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Where a series point lands, in the main window's pixels, the chart's way: the scale divided
// first and multiplied second in extended precision, truncated toward zero.
Point SeriesPoint(const RECT& chart, int generation, float mean) {
    const int left = chart.left + PLOT_INSET_LEFT;
    const int right = chart.right - PLOT_INSET_RIGHT;
    const int top = chart.top + PLOT_INSET_TOP;
    const int bottom = chart.bottom - PLOT_INSET_BOTTOM;
    // With a chart from 0 to 365 across, the plot runs from 37 to 337, 300 pixels wide, so
    // generation 10 lands at 37 + 300 / 60 * 10 = 87. Another order or precision can truncate to
    // the neighbouring pixel, and CheckChartPixels tests exact pixels.
    const long double x =
        (static_cast<long double>(right - left) / 60.0f) * static_cast<float>(generation);
    // Pixel rows grow downward, so the height is subtracted from the bottom: in a plot 200 pixels
    // high a mean of 0.25 lies 50 pixels above it, and a mean of 0 lies on it.
    const long double y = (static_cast<long double>(bottom - top) / 1.0f) * mean;
    return Point{static_cast<double>(left + static_cast<int>(x)),
                 static_cast<double>(bottom - static_cast<int>(y))};
}

// A popup's parent is its owner, so the walk ends at the first top-level window.
bool Within(HWND window, HWND topLevel) {
    for (HWND current = window; current; current = GetParent(current)) {
        // The match is tested before the top-level stop below; the other way round, topLevel
        // itself would end the walk with false.
        if (current == topLevel) return true;
        if (platform::DisplayWindowOf(current)) return false;
    }
    return false;
}

std::string WindowTitle(HWND hwnd) {
    // Titles are cut to 63 characters to leave room for the terminator, and the zeroed buffer
    // reads as an empty string if nothing is written to it.
    char title[64] = {};
    GetWindowText(hwnd, title, sizeof title);
    return title;
}

}  // namespace

// The actions and the player are held by reference, so both must outlive the rules.
SessionRules::SessionRules(const std::vector<Action>& actions, SessionPlayer& player,
                           std::function<void()> onFailure)
    : actions(actions), player(player), onFailure(std::move(onFailure)) {}

// Null until the first Begin. It goes on naming the last action after BeginEnding, so code that
// must tell the ending apart looks at the ending flag too.
const Action* SessionRules::Current() const { return current ? &actions[*current] : nullptr; }

// Runs as a step ahead of the action's own, so an action that ends the program part way is already
// counted and can be named by CheckEnd.
void SessionRules::Begin(std::size_t index) {
    current = index;
    counts.actionsPlayed = static_cast<int>(index) + 1;
}

void SessionRules::Fail(const std::string& what) {
    // The first broken rule wins; later ones are often its consequences. This also lets onFailure
    // be called at most once.
    if (!failure.empty()) return;
    // Tested before current, which still points at the script's last action and would wrongly be
    // blamed.
    if (ending) {
        failure = "at the close requests after the script: " + what;
        onFailure();
        return;
    }
    // Indices are 0-based inside and 1-based in the message, so index 0 reads as "after action 1".
    failure = current ? "after action " + Number(static_cast<long>(*current) + 1) + " (" +
                            DescribeAction(actions[*current]) + "): " + what
                      : "at the start: " + what;
    onFailure();
}

// Takes everything the checks compare in one snapshot, so that they judge the same moment and
// Check can keep it whole as the next baseline.
SessionRules::Observation SessionRules::Observe() const {
    Observation seen;
    seen.main = MainWindow();
    seen.box = RangeErrorBox();
    seen.mainEnabled = seen.main && IsWindowEnabled(seen.main);
    seen.focus = GetFocus();
    // With no edit buffer found, the text stays empty and the caret and anchor stay 0.
    if (const platform::EditBuffer* edit =
            platform::FindEditBuffer(GetDlgItem(seen.main, IDC_PERCENTAGE))) {
        seen.editText = edit->Text();
        seen.caret = edit->Caret();
        seen.anchor = edit->Anchor();
    }
    seen.plotted = plottedCount;
    seen.discard = discardPercent;
    // The whole series is copied, not only the points shown, because a Plot rewrites values that
    // the animation has yet to reveal.
    std::copy(std::begin(fitnessSeries), std::end(fitnessSeries), seen.series.begin());
    // Asks for the main window's WM_TIMER alone; timerDue stays empty when no such timer runs,
    // which is how CheckAnimation knows it has stopped.
    if (seen.main) seen.timerDue = platform::NextTimerDue({seen.main, WM_TIMER, WM_TIMER});
    seen.now = GetTickCount();
    return seen;
}

void SessionRules::Check() {
    // After a failure the baseline is no longer kept up, so further checks would compare against
    // an old state.
    if (!failure.empty()) return;
    const Observation after = Observe();
    // The order matters, and the chain stops at the first failure: CheckWindows proves there is a
    // main window before the others look inside it, and CheckAnimation renews expectedSeries on a
    // Plot before CheckChartPixels draws its segments from it.
    const bool held = CheckSecondStart() && CheckWindows(after) && CheckUnderTheBox(after) &&
                      CheckEditBox(after) && CheckAnimation(after) && CheckChartPixels(after);
    if (!held) return;
    // A box counts once, at the first check that sees its handle; one that stays up over several
    // actions adds nothing more.
    if (after.box && after.box != before.box) ++counts.boxes;
    counts.mostPointsShown = std::max(counts.mostPointsShown, after.plotted);
    counts.longestEditText = std::max(counts.longestEditText, after.editText.size());
    // Moved on only when every rule held, so each check compares with the last good state.
    before = after;
}

bool SessionRules::CheckSecondStart() {
    // Taking the report also clears it, so one second start is judged by one check and not again
    // after later actions.
    const SecondStartReport report = player.TakeSecondStartReport();
    if (!report.happened) return true;
    // The exit code comes first, then whether the request could be sent, then whether it arrived,
    // so the message names the earliest step that went wrong.
    if (report.exitCode != 0) {
        Fail("the second start ended with " + Number(report.exitCode) + ", not 0");
        return false;
    }
    if (!report.requestSent) {
        Fail("the running program does not listen for a second start's raise request");
        return false;
    }
    if (!report.requestArrived) {
        Fail("the raise request never reached the program's main thread");
        return false;
    }
    return true;
}

bool SessionRules::CheckWindows(const Observation& after) {
    // Must come first: the later checks look up child windows and a surface through this handle.
    if (!after.main) {
        Fail("the main window is gone, though no Close or close request ended the program");
        return false;
    }
    int mains = 0;
    int boxes = 0;
    // Places in the window list, -1 while not found; they serve the stacking rule below.
    int boxPlace = -1;
    int mainPlace = -1;
    const std::vector<HWND> windows = platform::TopLevelWindows();
    for (std::size_t place = 0; place < windows.size(); ++place) {
        // Windows are told apart by title alone, so a new kind of top-level window in the program
        // needs its own case here or every session that opens it fails.
        const std::string title = WindowTitle(windows[place]);
        if (title == MAIN_WINDOW_TITLE) {
            ++mains;
            mainPlace = static_cast<int>(place);
        } else if (title == RANGE_ERROR_CAPTION) {
            ++boxes;
            boxPlace = static_cast<int>(place);
        } else {
            Fail("a top-level window \"" + title + "\" that the program never makes");
            return false;
        }
    }
    if (mains != 1) {
        Fail(Number(mains) + " main windows");
        return false;
    }
    if (boxes > 1) {
        Fail(Number(boxes) + " \"Range Error\" boxes at once");
        return false;
    }
    // The list is read as running from front to back: a box at place 0 with the main window at 1
    // passes, the reverse fails.
    if (after.box && boxPlace > mainPlace) {
        Fail("the \"Range Error\" box is behind the main window it belongs to");
        return false;
    }
    // Together with the next test this makes the main window enabled exactly when no box is up;
    // the two cases are split only for their messages.
    if (after.box && after.mainEnabled) {
        Fail("the main window takes input while the \"Range Error\" box is up");
        return false;
    }
    if (!after.box && !after.mainEnabled) {
        Fail("the main window stays disabled with no box up");
        return false;
    }
    return true;
}

bool SessionRules::CheckUnderTheBox(const Observation& after) {
    // Only the same box, up before and after the action, proves that it was up all along.
    if (!after.box || after.box != before.box) return true;
    // No focus at all, or focus in the box, is fine; only the main window and its children are
    // ruled out.
    if (after.focus && Within(after.focus, after.main)) {
        Fail("the focus is in the main window while the box is up");
        return false;
    }
    // Caret and anchor are compared as well, because a key that leaks through to the edit box may
    // move the selection without changing the text.
    if (after.editText != before.editText || after.caret != before.caret ||
        after.anchor != before.anchor) {
        Fail("the edit box changed while the box was up");
        return false;
    }
    // A Plot shows itself by a new percentage or a new series, so either one changing is enough.
    if (after.discard != before.discard || after.series != before.series) {
        Fail("a Plot ran while the box was up");
        return false;
    }
    return true;
}

bool SessionRules::CheckEditBox(const Observation& after) {
    // Both are positions between characters, so a value equal to the length is valid: for "42" the
    // range is 0 to 2.
    if (after.caret > after.editText.size() || after.anchor > after.editText.size()) {
        Fail("the edit box's caret " + Number(static_cast<long>(after.caret)) + " or anchor " +
             Number(static_cast<long>(after.anchor)) + " lies outside its text of " +
             Number(static_cast<long>(after.editText.size())) + " characters");
        return false;
    }
    const HWND edit = GetDlgItem(after.main, IDC_PERCENTAGE);
    RECT client{};
    GetClientRect(edit, &client);
    // No character is narrower than a pixel, so a text longer than the box is wide cannot fit.
    bool fits = after.editText.size() <= static_cast<std::size_t>(client.right);
    // Measuring is skipped for an empty text, which always fits, and for one already known to be
    // too long, whose length need not survive the cast to int.
    if (fits && !after.editText.empty()) {
        const HDC hdc = GetDC(edit);
        // The extent packs the width into the low word and the height into the high one.
        const int width = LOWORD(
            GetTextExtent(hdc, after.editText.data(), static_cast<int>(after.editText.size())));
        ReleaseDC(edit, hdc);
        // In a box 40 pixels wide the text may take 36: 2 + 36 is 38, just within 40 - 2.
        fits = EDIT_MARGIN + width <= client.right - EDIT_MARGIN;
    }
    if (!fits) {
        Fail("the edit box holds a text wider than the box (" +
             Number(static_cast<long>(after.editText.size())) + " characters)");
        return false;
    }
    return true;
}

// The count and the timer follow from the time since the last Plot alone: a point at the Plot,
// one more at each 100 ms tick up to 60, and the tick after that stops the timer.
bool SessionRules::CheckAnimation(const Observation& after) {
    const Action* action = Current();
    // Advancing the clock sends no input, so nothing in it can start a Plot. Before the first
    // action there is none to blame either.
    const bool mayPlot = action && action->kind != ActionKind::Advance;
    const bool seriesChanged = after.series != before.series;
    // A Plot restarts the timer; one at the very time of the last Plot, with the same series,
    // changes nothing and need not be told apart.
    const bool timerRestarted =
        after.timerDue == after.now + TICK_MS && plotTime != std::optional(after.now);
    // One point shown is necessary but not enough, since it stays so for the first 100 ms.
    // Something must also be new: the count, the series, or a timer set a full tick ahead. An
    // ordinary tick leaves the timer a full tick ahead too, but then at least 2 points are shown.
    const bool plotNow =
        mayPlot && after.plotted == 1 && (before.plotted != 1 || seriesChanged || timerRestarted);
    if (plotNow) {
        // The clock at the check stands in for the clock at the Plot, both here and for the seed,
        // so a check must follow the action before the time moves on.
        plotTime = after.now;
        expectedSeries = EngineSeries(after.now, after.discard);
        ++counts.plots;
        // Compared exactly, with no tolerance: the same engine with the same seed and percentage
        // must give the same floats.
        if (after.series != expectedSeries) {
            Fail("the series is not the engine's for seed " + Number(after.now & 0xFFFF) + " and " +
                 Number(after.discard) + "% discarded");
            return false;
        }
        if (!CheckPlotReading(after, true)) return false;
    } else {
        // Reached only when no Plot was recognised, so any change to the series has no cause.
        if (seriesChanged) {
            Fail("the series changed without a Plot");
            return false;
        }
        // A box that was not there before means a text was just refused, so the text now in the
        // edit box must be one that deserves it.
        if (after.box && after.box != before.box && !CheckPlotReading(after, false)) return false;
    }

    // Until the first Plot the chart must be empty and its timer off, and there is no start time
    // to reckon from.
    if (!plotTime) {
        if (after.plotted != 0 || after.timerDue) {
            Fail("before any Plot, " + Number(after.plotted) + " points are shown" +
                 (after.timerDue ? " and the animation timer runs" : ""));
            return false;
        }
        return true;
    }
    // Unsigned subtraction stays right when the tick count wraps: a Plot at 4,294,967,200 seen at
    // 104 gives 200 ms.
    const std::uint32_t elapsed = after.now - *plotTime;
    // At 250 ms this is 1 + 2 = 3 points; the 60th comes at 5900 ms and the count stays there.
    const long expected = std::min<long>(GENERATION_COUNT, 1 + elapsed / TICK_MS);
    if (after.plotted != expected) {
        Fail(Number(after.plotted) + " points are shown " + Number(elapsed) +
             " ms after the Plot, not " + Number(expected));
        return false;
    }
    // The last point appears at 5900 ms, yet the timer lives one tick longer: it must still run at
    // 5999 ms and be gone at 6000.
    const bool timerDueToRun = elapsed < GENERATION_COUNT * TICK_MS;
    if (timerDueToRun != after.timerDue.has_value()) {
        Fail(std::string("the animation timer is ") + (after.timerDue ? "alive" : "gone") + " " +
             Number(elapsed) + " ms after the Plot, with " + Number(after.plotted) +
             " points shown");
        return false;
    }
    // The first tick strictly after now, counted from the Plot: for a Plot at 1000, both 200 and
    // 250 ms later give 1300. At exactly 200 ms the tick due then must already have been handled.
    const std::uint32_t nextTick = *plotTime + (elapsed / TICK_MS + 1) * TICK_MS;
    if (after.timerDue && *after.timerDue != nextTick) {
        Fail("the animation's next tick is due at " + Number(*after.timerDue) + ", not " +
             Number(nextTick));
        return false;
    }
    return true;
}

// An action that types a whole text may Plot, or be refused, part way through it; any other
// action leaves the text as the Plot read it.
bool SessionRules::CheckPlotReading(const Observation& after, bool plotted) {
    if (Current()->kind == ActionKind::Text) return true;
    const std::optional<int> accepted = AcceptedValue(after.editText);
    // An optional without a value differs from every int, so this also catches a Plot that ran on
    // a text that should have been refused.
    if (plotted && accepted != after.discard) {
        Fail("a Plot of the text \"" + after.editText + "\" ran with " + Number(after.discard) +
             "% discarded");
        return false;
    }
    if (!plotted && accepted) {
        Fail("the text \"" + after.editText + "\" was refused with the \"Range Error\" box");
        return false;
    }
    // A refusal must leave the last accepted percentage standing.
    if (!plotted && after.discard != before.discard) {
        Fail("a refused text changed the accepted percentage");
        return false;
    }
    return true;
}

// Checks the drawing both ways: every red pixel must lie near a segment, and every point after the
// first must be red. One test alone would pass an empty chart or one covered in stray lines.
bool SessionRules::CheckChartPixels(const Observation& after) {
    const platform::Surface* surface = platform::WindowSurface(after.main);
    if (!surface) {
        Fail("the main window has no surface");
        return false;
    }
    RECT mainRect{};
    RECT chart{};
    GetWindowRect(after.main, &mainRect);
    GetWindowRect(GetDlgItem(after.main, IDC_CHART), &chart);
    // Both rectangles are in screen coordinates, while the surface starts at the main window's
    // corner. A chart at 150,120 in a window at 100,100 moves to 50,20.
    chart = RECT{static_cast<SHORT>(chart.left - mainRect.left),
                 static_cast<SHORT>(chart.top - mainRect.top),
                 static_cast<SHORT>(chart.right - mainRect.left),
                 static_cast<SHORT>(chart.bottom - mainRect.top)};
    // Keeps the loop below inside expectedSeries whatever the program's count says.
    const int shown = std::clamp(after.plotted, 0, static_cast<int>(GENERATION_COUNT));
    std::vector<Point> points;
    // Built from the series the rules computed, not from the program's own.
    for (int i = 0; i < shown; ++i) points.push_back(SeriesPoint(chart, i, expectedSeries[i]));

    // Scans the whole window and not just the chart, so that red drawn outside it is found too.
    for (int y = 0; y < surface->Height(); ++y) {
        const auto row = surface->Row(y);
        for (int x = 0; x < surface->Width(); ++x) {
            if (!IsRed(row[static_cast<std::size_t>(x)])) continue;
            const bool inChart =
                x >= chart.left && x < chart.right && y >= chart.top && y < chart.bottom;
            bool onSegment = false;
            // Segments need two points, so with none or one shown any red pixel at all is an
            // error.
            for (std::size_t i = 1; inChart && !onSegment && i < points.size(); ++i) {
                onSegment = DistanceToSegment({double(x), double(y)}, points[i - 1], points[i]) <=
                            PEN_REACH;
            }
            if (!onSegment) {
                Fail("a red pixel at " + Number(x) + "," + Number(y) +
                     (inChart ? " lies on no segment of the series" : " lies outside the chart"));
                return false;
            }
        }
    }
    // Starts at 1 because the first point alone makes no line; with 3 points shown, points 1 and 2
    // are tested.
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The coordinates are whole numbers already, so the casts lose nothing.
        const int x = static_cast<int>(points[i].x);
        const int y = static_cast<int>(points[i].y);
        if (!IsRed(surface->At(x, y))) {
            Fail("point " + Number(static_cast<long>(i)) + " of " + Number(shown) +
                 " is not drawn at " + Number(x) + "," + Number(y));
            return false;
        }
    }
    return true;
}

void SessionRules::CheckEnd(int exitCode, bool ranOut, int globalBlocksAtStart,
                            int localBlocksAtStart) {
    // A failure may have cut the session short, and what is left after that says nothing new.
    if (!failure.empty()) return;
    // Null when the closing requests ended the program, which leaves endedByAction at 0.
    const Action* last = ending ? nullptr : Current();
    if (ranOut) {
        Fail("the program did not end at the close request, and waited for more input");
        return;
    }
    if (last) {
        counts.endedByAction = *current + 1;
        // Only actions that can press Close, by mouse or keyboard, or ask a window to close may
        // end the program. Moving, pressing without releasing, right-clicking, pasting, advancing
        // or starting again may not.
        const bool mayEnd =
            last->kind == ActionKind::Key || last->kind == ActionKind::Text ||
            last->kind == ActionKind::CloseRequest ||
            (last->kind == ActionKind::Mouse &&
             (last->gesture == Gesture::Click || last->gesture == Gesture::Release ||
              last->gesture == Gesture::DoubleClick || last->gesture == Gesture::Drag));
        if (!mayEnd) {
            Fail("the program ended, though no Close or close request asked it to");
            return;
        }
    }
    if (exitCode != 0) {
        Fail("the program ended with exit code " + Number(exitCode));
        return;
    }
    // Fail keeps only the first message, so the calls below can run in a row, and their order
    // decides which leftover is reported.
    const auto left = [&](const char* what, int count) {
        if (count != 0) Fail(Number(count) + " " + what + " left after the end");
    };
    left("windows", platform::LiveWindowCount());
    left("device contexts", platform::LiveContextCount());
    left("drawing objects", platform::LiveObjectCount());
    // Memory blocks are counted against the start of the session, since some may have been live
    // before it; a negative difference fails as well.
    left("global memory blocks", platform::LiveGlobalBlockCount() - globalBlocksAtStart);
    left("local memory blocks", platform::LiveLocalBlockCount() - localBlocksAtStart);
    // The empty filter asks for a timer of any window, not just the main one.
    left("timers", platform::NextTimerDue({}) ? 1 : 0);
    if (background.BlockHandle()) Fail("the picture's block is still held after the end");
}

}  // namespace session_fuzz
