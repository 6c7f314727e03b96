// The real program, built as it ships, started on an X server and used as a person would: type a
// percentage, click Plot, watch the red line grow, click Close. A private Xvfb is started when
// there is no screen. Each test gives the program a fresh private runtime directory, so that its
// one-instance rule meets only the instances the test starts.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "harness/xvfb_server.h"
#include "tests/e2e/main_window_layout.h"
#include "tests/e2e/program_process.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/window_picture.h"
#include "tests/support/x_seat.h"

namespace e2e {
namespace {

using namespace testing_display;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::filesystem::path PROGRAM = ProgramUnderTest();
// Generous, for a loaded machine and the sanitizer build; a healthy program needs a fraction.
constexpr auto WINDOW_LIMIT = 10s;
constexpr auto EXIT_LIMIT = 10s;
constexpr auto ANIMATION_LIMIT = 15s;
// The line gets a segment every 100 ms; this long without one means the animation is over.
constexpr auto ANIMATION_QUIET = 1500ms;

// A plain window of the test's own over a place on the screen, for as long as it lives.
struct Cover {
    Cover(XSeat& desk, const XWindowPlace& place) : desk(desk), id(desk.PutCover(place)) {}
    ~Cover() { desk.RemoveCover(id); }
    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;
    XSeat& desk;
    XWindowId id;
};

// A command's exit status and what it printed, standard error included.
std::pair<int, std::string> CommandOutput(const std::string& command) {
    FILE* output = popen((command + " 2>&1").c_str(), "r");
    if (!output) return {-1, "cannot run " + command};
    std::string text;
    char buffer[4096];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, output))
        text.append(buffer, count);
    return {pclose(output), text};
}

// The class the menu entry ties to the window: StartupWMClass of the entry GRELVIAN_DESKTOP_ENTRY
// names (an installed one), else the one the build gives both.
std::string ExpectedWindowClass() {
    const char* entry = std::getenv("GRELVIAN_DESKTOP_ENTRY");
    if (!entry || !*entry) return GRELVIAN_WINDOW_CLASS;
    std::ifstream file(entry);
    const std::string key = "StartupWMClass=";
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(key)) return line.substr(key.size());
    }
    return {};
}

class RealProgramTest : public testing::Test {
protected:
    // Also run for the refused-text suite, which starts a server of its own.
    static void SetUpTestSuite() {
        unavailable.clear();
        skip = false;
        std::string displayName;
        if (const char* display = std::getenv("DISPLAY"); display && *display) {
            displayName = display;
        } else {
            server = testing_display::XvfbServer::Start();
            if (!server) {
                skip = !testing_display::FindXvfb();
                unavailable =
                    skip ? "Xvfb is not installed" : "Xvfb did not accept connections in time";
                return;
            }
            displayName = server->DisplayName();
        }
        screenName = displayName;
        desk = XSeat::Connect(displayName, XErrors::Ignored);
        if (!desk) unavailable = "cannot reach the X server " + displayName;
    }

    static void TearDownTestSuite() {
        desk.reset();
        server.reset();
    }

    void SetUp() override {
        if (skip) GTEST_SKIP() << "no screen: " << unavailable;
        ASSERT_TRUE(unavailable.empty()) << unavailable;
        // Private (0700): the program refuses a runtime directory that others may enter.
        runtimeDirectory = MakeScratchDirectory("grelvian-e2e");
        ASSERT_FALSE(HasFailure()) << "no private temporary directory";
        // In the sanitizer build the program's leak check sets its exit status. SDL's video start
        // connects to D-Bus, and libdbus keeps a buffer past its shutdown: that one is not
        // reported. Nothing of ours is suppressed.
        leakSuppressions = runtimeDirectory / "leak-suppressions.txt";
        std::ofstream(leakSuppressions) << "leak:libdbus-1.so\n";
    }

    void TearDown() override {
        if (HasFailure()) {
            for (std::size_t index = 0; index < programs.size(); ++index) {
                std::cout << "output of instance " << index + 1 << ":\n"
                          << programs[index]->Output() << '\n';
            }
        }
        programs.clear();  // kills whatever still runs
        if (HasFailure()) {
            std::cout << "the pictures of the window are kept in " << runtimeDirectory.string()
                      << '\n';
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(runtimeDirectory, ignored);
    }

    // Another instance of the program, sharing this test's runtime directory.
    ProgramProcess& StartProgram() {
        const auto output =
            runtimeDirectory / ("instance-" + std::to_string(programs.size() + 1) + ".log");
        const char* leakOptions = std::getenv("LSAN_OPTIONS");
        const std::string leakCheck =
            (leakOptions && *leakOptions ? std::string(leakOptions) + ":" : std::string()) +
            "suppressions=" + leakSuppressions.string();
        auto program = ProgramProcess::Start(PROGRAM,
                                             {{"DISPLAY", screenName},
                                              {"XDG_RUNTIME_DIR", runtimeDirectory},
                                              {"LSAN_OPTIONS", leakCheck}},
                                             output);
        // The test cannot go on; gtest reports the exception as this test's failure.
        if (!program) throw std::runtime_error("cannot start " + PROGRAM.string());
        programs.push_back(std::move(program));
        return *programs.back();
    }

    // The main window once it is shown and painted; nothing when it does not come.
    std::optional<XWindowId> WaitForMainWindow() {
        const auto window = desk->WaitForWindow(MAIN_TITLE, WINDOW_LIMIT);
        if (!window) return std::nullopt;
        WaitForPaint(*window);
        return window;
    }

    // Until the background is on the screen (a window not yet painted is black) and the chart
    // shows its white, then a moment for the rest of the first paint.
    void WaitForPaint(XWindowId window) {
        const auto deadline = Clock::now() + WINDOW_LIMIT;
        while (Clock::now() < deadline) {
            const auto picture = desk->Capture(window);
            if (picture && picture->At(5, 5) != 0 &&
                IsWhite(
                    picture->At((CHART.left + CHART.right) / 2, (CHART.top + CHART.bottom) / 2))) {
                break;
            }
            std::this_thread::sleep_for(50ms);
        }
        std::this_thread::sleep_for(200ms);
    }

    // A point in the middle of a control, in screen pixels.
    std::pair<int, int> CentreOf(XWindowId window, const Area& control) {
        const XWindowPlace place = desk->PlaceOf(window).value_or(XWindowPlace{});
        return {place.x + (control.left + control.right) / 2,
                place.y + (control.top + control.bottom) / 2};
    }
    void ClickOn(XWindowId window, const Area& control) {
        const auto [x, y] = CentreOf(window, control);
        desk->Click(x, y);
    }
    // With no window manager to hand out the keyboard, the server sends keys to the window under
    // the pointer, so it rests over the edit box; inside the program, the edit box holds the
    // focus from the start, and nothing here clicks it.
    void TypeIntoEditBox(XWindowId window, const std::string& text) {
        const auto [x, y] = CentreOf(window, EDIT_BOX);
        desk->MovePointer(x, y);
        desk->Type(text);
    }

    struct Animation {
        WindowPicture finalPicture;
        int firstRedPixels = 0;                // in the chart when the line first showed
        std::chrono::milliseconds drawing{0};  // from the first red to the last change
        bool ended = false;                    // the line stopped growing within the limit
    };
    // Watches the chart until its line stops growing.
    Animation WatchAnimation(XWindowId window) {
        Animation animation;
        const auto deadline = Clock::now() + ANIMATION_LIMIT;
        int lastCount = 0;
        Clock::time_point firstRed{};
        Clock::time_point lastChange = Clock::now();
        while (Clock::now() < deadline) {
            const auto picture = desk->Capture(window);
            if (!picture) break;
            const int red = picture->Count(CHART, IsRed);
            const auto now = Clock::now();
            if (red > 0 && lastCount == 0) {
                firstRed = now;
                animation.firstRedPixels = red;
            }
            if (red != lastCount) lastChange = now;
            lastCount = red;
            animation.finalPicture = *picture;
            if (red > 0 && now - lastChange >= ANIMATION_QUIET) {
                animation.ended = true;
                animation.drawing =
                    std::chrono::duration_cast<std::chrono::milliseconds>(lastChange - firstRed);
                break;
            }
            std::this_thread::sleep_for(100ms);
        }
        return animation;
    }

    // Into the test's own directory, which only this user can enter: a fixed name in the
    // shared temporary directory could be a link another user put there.
    void SavePicture(const WindowPicture& picture, const std::string& name) {
        if (!picture.SavePpm(runtimeDirectory / name))
            std::cout << "cannot save the picture " << name << '\n';
    }

    static inline std::unique_ptr<testing_display::XvfbServer> server;
    static inline std::unique_ptr<XSeat> desk;
    static inline std::string screenName;
    static inline std::string unavailable;
    static inline bool skip = false;

    std::filesystem::path runtimeDirectory;
    std::filesystem::path leakSuppressions;
    std::vector<std::unique_ptr<ProgramProcess>> programs;
};

TEST_F(RealProgramTest, PlotsThirtyPercentAsAGrowingRedLineAndClosesWithZero) {
    ProgramProcess& program = StartProgram();
    const auto window = WaitForMainWindow();
    ASSERT_TRUE(window) << "no window named " << MAIN_TITLE << " was shown";

    // Centred the program's way: 310 and 156 pixels short of the screen's middle.
    const auto place = desk->PlaceOf(*window);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->width, WINDOW_WIDTH);
    EXPECT_EQ(place->height, WINDOW_HEIGHT);
    EXPECT_EQ(place->x, desk->ScreenWidth() / 2 - 310);
    EXPECT_EQ(place->y, desk->ScreenHeight() / 2 - 156);

    const auto before = desk->Capture(*window);
    ASSERT_TRUE(before);
    SavePicture(*before, "before-plot.ppm");
    EXPECT_EQ(before->Count(CHART, IsRed), 0) << "a line before any Plot";
    EXPECT_EQ(
        before->Count({CHART.left + 2, CHART.top + 2, CHART.right - 2, CHART.bottom - 2}, IsWhite),
        (CHART_WIDTH - 4) * (CHART_HEIGHT - 4))
        << "the empty chart is white";

    TypeIntoEditBox(*window, "30");
    const auto typed = desk->Capture(*window);
    ASSERT_TRUE(typed);
    EXPECT_GT(typed->Count(EDIT_BOX, IsDark), before->Count(EDIT_BOX, IsDark) + 20)
        << "the typing did not show";
    ClickOn(*window, PLOT_BUTTON);
    const Animation animation = WatchAnimation(*window);
    SavePicture(animation.finalPicture, "after-plot.ppm");

    ASSERT_TRUE(animation.ended) << "the chart's line did not appear, or never stopped growing";
    EXPECT_TRUE(desk->ShownWindowsNamed(RANGE_ERROR_TITLE).empty()) << "30 was refused";
    const WindowPicture& after = animation.finalPicture;
    EXPECT_EQ(after.CountOutside(CHART, IsRed), 0) << "the line is drawn outside the chart";
    // Sixty points across the chart, drawn one by one over about six seconds.
    const Area line = after.Bounds(IsRed);
    EXPECT_GE(line.right - line.left, (CHART.right - CHART.left) / 2)
        << "the line does not cross the chart";
    EXPECT_GT(after.Count(CHART, IsRed), 2 * animation.firstRedPixels) << "the line did not grow";
    EXPECT_GE(animation.drawing, 3s) << "the line was not animated";

    ClickOn(*window, CLOSE_BUTTON);
    EXPECT_EQ(program.WaitForExit(EXIT_LIMIT).value_or("still running"), "exited with 0");
    EXPECT_TRUE(desk->WaitUntilNoWindow(MAIN_TITLE, 2s)) << "the window outlived the program";
}

class RefusedText : public RealProgramTest, public testing::WithParamInterface<const char*> {};

TEST_P(RefusedText, BringsUpRangeErrorThatReturnDismissesAndTheProgramCarriesOn) {
    ProgramProcess& program = StartProgram();
    const auto window = WaitForMainWindow();
    ASSERT_TRUE(window) << "no window named " << MAIN_TITLE << " was shown";

    TypeIntoEditBox(*window, GetParam());
    ClickOn(*window, PLOT_BUTTON);
    const auto box = desk->WaitForWindow(RANGE_ERROR_TITLE, WINDOW_LIMIT);
    ASSERT_TRUE(box) << "no " << RANGE_ERROR_TITLE << " window for " << GetParam();
    EXPECT_GT(desk->StackingPosition(*box), desk->StackingPosition(*window))
        << "the box is behind the main window";

    // The pointer stays on Plot, outside the box, so the server hands the key to the main
    // window: the program itself must send it to the box that holds the input.
    desk->PressKey("Return");
    EXPECT_TRUE(desk->WaitUntilNoWindow(RANGE_ERROR_TITLE, 3s)) << "Return left the box up";
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(program.IsRunning())
        << "the program " << program.WaitForExit(0ms).value_or("ended");
    const auto picture = desk->Capture(*window);
    ASSERT_TRUE(picture) << "the main window is gone";
    EXPECT_EQ(picture->Count(CHART, IsRed), 0) << "a refused text was plotted";

    ClickOn(*window, CLOSE_BUTTON);
    EXPECT_EQ(program.WaitForExit(EXIT_LIMIT).value_or("still running"), "exited with 0");
}

INSTANTIATE_TEST_SUITE_P(LettersAndTooLarge, RefusedText, testing::Values("abc", "100"));

TEST_F(RealProgramTest, SecondStartRaisesTheFirstWindowAndEndsWithZero) {
    ProgramProcess& first = StartProgram();
    const auto window = WaitForMainWindow();
    ASSERT_TRUE(window) << "no window named " << MAIN_TITLE << " was shown";
    const auto place = desk->PlaceOf(*window);
    ASSERT_TRUE(place);
    // Something else in front, so that coming to the top shows.
    std::optional<Cover> cover{std::in_place, *desk, *place};
    ASSERT_LT(desk->StackingPosition(*window), desk->StackingPosition(cover->id));

    ProgramProcess& second = StartProgram();
    std::size_t mostShown = 0;
    const auto deadline = Clock::now() + EXIT_LIMIT;
    while (second.IsRunning() && Clock::now() < deadline) {
        mostShown = std::max(mostShown, desk->ShownWindowsNamed(MAIN_TITLE).size());
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(second.WaitForExit(0ms).value_or("still running"), "exited with 0");
    EXPECT_EQ(mostShown, 1u) << "the second start showed a window of its own";
    EXPECT_EQ(desk->ShownWindowsNamed(MAIN_TITLE), std::vector<XWindowId>{*window});

    // The request is handled on the first instance's own time: wait a little for it.
    const auto raiseDeadline = Clock::now() + 3s;
    while (desk->StackingPosition(*window) < desk->StackingPosition(cover->id) &&
           Clock::now() < raiseDeadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_GT(desk->StackingPosition(*window), desk->StackingPosition(cover->id))
        << "the first window stayed behind";
    cover.reset();  // whatever happened, Close must be reachable
    EXPECT_TRUE(first.IsRunning());

    ClickOn(*window, CLOSE_BUTTON);
    EXPECT_EQ(first.WaitForExit(EXIT_LIMIT).value_or("still running"), "exited with 0");
}

// Docks and task lists tie a window to its menu entry by the class in WM_CLASS (the entry's
// StartupWMClass) and show its _NET_WM_ICON; xprop reads both as a desktop would, and draws each
// icon as text, a blank for every transparent (or dark) pixel.
TEST_F(RealProgramTest, TellsTheDesktopItsClassAndIcon) {
    ProgramProcess& program = StartProgram();
    const auto window = WaitForMainWindow();
    ASSERT_TRUE(window) << "no window named " << MAIN_TITLE << " was shown";
    const auto [status, text] = CommandOutput("DISPLAY='" + screenName + "' xprop -id " +
                                              std::to_string(*window) + " WM_CLASS _NET_WM_ICON");
    ASSERT_EQ(status, 0) << text;
    const std::string windowClass = ExpectedWindowClass();
    ASSERT_FALSE(windowClass.empty()) << "the menu entry names no StartupWMClass";
    EXPECT_NE(text.find("WM_CLASS(STRING) = \"grelvian\", \"" + windowClass + "\"\n"),
              std::string::npos)
        << text.substr(0, 300);
    for (const int size : {16, 32, 48}) {
        const std::string heading =
            "Icon (" + std::to_string(size) + " x " + std::to_string(size) + "):\n";
        const auto start = text.find(heading);
        ASSERT_NE(start, std::string::npos) << "no " << size << " px icon in\n"
                                            << text.substr(0, 300);
        std::istringstream rows(text.substr(start + heading.size()));
        int drawn = 0;
        std::string row;
        for (int y = 0; y < size && std::getline(rows, row); ++y) {
            for (const char byte : row) {
                // One count per character: UTF-8 continuation bytes are 10xxxxxx.
                if (byte != ' ' && byte != '\t' && (byte & 0xC0) != 0x80) ++drawn;
            }
        }
        EXPECT_GT(drawn, size * size / 4) << "the " << size << " px icon is mostly blank";
    }
    ClickOn(*window, CLOSE_BUTTON);
    EXPECT_EQ(program.WaitForExit(EXIT_LIMIT).value_or("still running"), "exited with 0");
}

// A saved picture never goes through a link or over a file already there.
TEST(WindowPictureFile, SavesOnlyUnderANewName) {
    const auto directory = MakeScratchDirectory("grelvian-e2e-picture");
    const auto target = directory / "target";
    std::ofstream(target) << "kept";
    std::filesystem::create_symlink(target, directory / "link.ppm");
    WindowPicture picture;
    picture.width = 1;
    picture.height = 1;
    picture.pixels = {0xFF0000};
    EXPECT_FALSE(picture.SavePpm(directory / "link.ppm"));
    EXPECT_FALSE(picture.SavePpm(target));
    std::ifstream kept(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    EXPECT_TRUE(picture.SavePpm(directory / "new.ppm"));
    EXPECT_EQ(std::filesystem::file_size(directory / "new.ppm"), 11u + 3u);
    std::filesystem::remove_all(directory);
}

// Other programs reach the main window's handler by its name, so the executable exports it.
TEST(RealProgramSymbols, ExportsTheMessageHandlerByName) {
    const auto [status, text] = CommandOutput("nm -D --defined-only '" + PROGRAM.string() + "'");
    ASSERT_EQ(status, 0) << text;

    bool exported = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type >> name;
        if (name == "MAINDLGPROC") exported = type == "T";
    }
    EXPECT_TRUE(exported) << "no code symbol MAINDLGPROC in\n" << text.substr(0, 2000);
}

}  // namespace
}  // namespace e2e
