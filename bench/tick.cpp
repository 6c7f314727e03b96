// What one tick of the animation costs on the real display, beside what no tick can go below: the
// processor time of all the program's threads over one animation (the scheduler's own account,
// /proc/self/task/*/schedstat) divided by its 59 ticks, over the processor time per wake of a
// bare process that sleeps 59 times in poll(2) for 100 ms. Both are pinned to one core and
// measured side by side in each round; the figure is their ratio (aim: at most 1.5), as the
// minimum, median and maximum of the rounds after a first one that warms up. A tick's cost is the
// wake, the timer message, the chart's new segment and its trip to the X server; whatever else
// the program wakes for during the animation (the caret, with --caret) is counted in too. The X
// server's own work is not counted: it runs where the scheduler puts it.
// Leans on the program, the SDL backend and a screen: DISPLAY, or an Xvfb it starts itself.
// Without either it says so and measures nothing. With --caret, Plot is clicked with the keyboard
// left in the edit box, whose caret then blinks through the animation. Started with --bare, this
// program is the bare process and prints its processor time per wake in nanoseconds.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/machine_figures.h"
#include "bench/program_on_screen.h"
#include "bench/rounds.h"
#include "chart/series_plot.h"
#include "classic/classic.h"
#include "shell/texts.h"

extern char** environ;

namespace {

constexpr int TICKS = GENERATION_COUNT - 1;  // the points after the first, one a tick
constexpr int TICK_MS = 100;
constexpr int ROUNDS = 7;  // measured, after one that warms up
constexpr int LATE_LOOKS = 20;

// The nanoseconds the scheduler has counted for one thread: the first field of its schedstat.
long long ThreadNanoseconds(const std::string& schedstat) {
    std::ifstream file(schedstat);
    long long running = 0;
    file >> running;
    return running;
}

// The same for every thread of this process.
long long ProcessNanoseconds() {
    long long total = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* task = readdir(tasks)) {
            if (task->d_name[0] == '.') continue;
            total +=
                ThreadNanoseconds(std::string("/proc/self/task/") + task->d_name + "/schedstat");
        }
        closedir(tasks);
    }
    return total;
}

// The bare process: one thread that sleeps and wakes as the program's animation does.
int RunBare() {
    const long long start = ThreadNanoseconds("/proc/thread-self/schedstat");
    for (int wake = 0; wake < TICKS; ++wake) poll(nullptr, 0, TICK_MS);
    const long long spent = ThreadNanoseconds("/proc/thread-self/schedstat") - start;
    std::printf("%lld\n", spent / TICKS);
    return 0;
}

// The bare process, started as this program with --bare; its output is read through the pipe
// whose end it returns. Running beside the animation on the same core, it meets the machine as
// the program does.
struct BareProcess {
    pid_t process = -1;
    int output = -1;
};

BareProcess StartBare() {
    int ends[2];
    if (pipe(ends) != 0) return {};
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string bare = "--bare";
    char* argv[] = {self.data(), bare.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    pid_t child = -1;
    const int failed = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failed) {
        close(ends[0]);
        return {};
    }
    return {child, ends[0]};
}

// Its nanoseconds per wake once it ends; -1 when it failed.
long long FinishBare(const BareProcess& bare) {
    if (bare.process < 0) return -1;
    std::string said;
    char buffer[64];
    for (ssize_t count; (count = read(bare.output, buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(count));
    close(bare.output);
    int status = 0;
    waitpid(bare.process, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::atoll(said.c_str());
}

HWND MainWindow() { return FindWindow(MAIN_CLASS_NAME, nullptr); }

struct Round {
    double tickNanoseconds;
    double bareNanoseconds;
};

struct Measurement {
    long long mark = 0;
    int plottedMark = 0;
    BareProcess bare;
    int lateLooks = 0;
    bool caret = false;
    bool animating = false;
    bool failed = false;
    std::vector<Round> rounds;
} measurement;

void Step(HWND, UINT, UINT, DWORD);

// A window-less timer gets a new id from every SetTimer: the old one goes first.
void StepAfter(UINT milliseconds) {
    static UINT timer = 0;
    if (timer != 0) KillTimer(HWND{}, timer);
    timer = milliseconds == 0 ? 0 : SetTimer(HWND{}, 0, milliseconds, Step);
}

// One window-less timer that walks through the rounds. It starts the bare process, clicks Plot
// and takes the figure at once, after the Plot's own drawing; it wakes again between the 59th
// tick and the one after it, which only stops the timer, takes the figure first thing, and
// collects the bare process's.
void Step(HWND, UINT, UINT, DWORD) {
    Measurement& m = measurement;
    if (!m.animating) {
        m.bare = StartBare();
        SetWindowText(GetDlgItem(MainWindow(), IDC_PERCENTAGE), "30");
        // As a click on Plot does it: the button takes the keyboard, and then the command. With
        // --caret the edit box keeps the keyboard, and its caret blinks through the animation.
        SetFocus(GetDlgItem(MainWindow(), m.caret ? IDC_PERCENTAGE : IDC_PLOT));
        SendMessage(MainWindow(), WM_COMMAND, IDC_PLOT, 0);
        m.mark = ProcessNanoseconds();
        m.plottedMark = plottedCount;
        m.animating = true;
        StepAfter(TICKS * TICK_MS + TICK_MS / 2);
        return;
    }
    // On a busy machine the ticks come late: a wake too early looks again half a tick later, which
    // counts one wake of its own in, a fiftieth of a tick's.
    if (plottedCount < GENERATION_COUNT && ++m.lateLooks <= LATE_LOOKS) {
        StepAfter(TICK_MS / 2);
        return;
    }
    m.lateLooks = 0;
    const long long spent = ProcessNanoseconds() - m.mark;
    const int ticks = plottedCount - m.plottedMark;
    m.animating = false;
    const long long bare = FinishBare(m.bare);
    if (ticks != TICKS || bare <= 0) {
        std::fprintf(stderr, "bench-tick: a round went wrong (%d ticks of %d, bare wake %lld ns)\n",
                     ticks, TICKS, bare);
        m.failed = true;
    } else {
        m.rounds.push_back({static_cast<double>(spent) / ticks, static_cast<double>(bare)});
    }
    if (m.failed || static_cast<int>(m.rounds.size()) == ROUNDS + 1) {
        StepAfter(0);
        PostMessage(MainWindow(), WM_CLOSE, 0, 0);
        return;
    }
    StepAfter(TICK_MS * 5);  // past the tick that stops the timer
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--bare") == 0) return RunBare();
    measurement.caret = argc == 2 && std::strcmp(argv[1], "--caret") == 0;
    std::optional<bench::PinnedToOneCore> pinned;
    const bench::ProgramRun run = bench::RunProgramOnScreen(
        "bench-tick",
        [&pinned] {
            // After the X server started, which stays free to run anywhere.
            pinned.emplace();
            std::printf("load average at start: %s; pinned to core %d\n",
                        bench::LoadAverage().c_str(), pinned->Core());
        },
        [] { StepAfter(500); });
    if (run.unable) return *run.unable;
    const int exitCode = run.exitCode;
    const Measurement& m = measurement;
    if (exitCode != 0 || m.failed || static_cast<int>(m.rounds.size()) != ROUNDS + 1) {
        std::fprintf(stderr, "bench-tick: the program did not run its course (exit %d)\n",
                     exitCode);
        return 1;
    }
    std::vector<double> ratios, ticks, bares;
    for (std::size_t round = 1; round < m.rounds.size(); ++round) {
        ratios.push_back(m.rounds[round].tickNanoseconds / m.rounds[round].bareNanoseconds);
        ticks.push_back(m.rounds[round].tickNanoseconds / 1000);
        bares.push_back(m.rounds[round].bareNanoseconds / 1000);
    }
    std::printf(
        "animation tick on the SDL display%s over a bare 100 ms poll wake, processor "
        "time of all threads,\nmedian (min-max) of %d rounds: %s (aim: at most 1.5)\n",
        m.caret ? " with the caret blinking" : "", ROUNDS,
        bench::Describe(bench::SpreadOf(ratios), "%.2f").c_str());
    std::printf("  tick %s us, bare wake %s us\n",
                bench::Describe(bench::SpreadOf(ticks), "%.1f").c_str(),
                bench::Describe(bench::SpreadOf(bares), "%.1f").c_str());
    return 0;
}
