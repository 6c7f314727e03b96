// The whole program driven like a person would: start it, look at the window, type, click Plot,
// wait for the animation, close it; every run ends with nothing left behind.
#include <gtest/gtest.h>

#include <string>

#include "chart/series_plot.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module_path.h"
#include "shell/controller.h"
#include "shell/main_window.h"
#include "tests/shell/program_fixture.h"

namespace grelvian_test {
namespace {

// In the main window's coordinates, for use with Screen(). Pixels from ChartPixels() start at 0,0
// instead and need no offset.
const platform::Rect CHART_AREA{CHART_LEFT, CHART_TOP, CHART_LEFT + CHART_WIDTH,
                                CHART_TOP + CHART_HEIGHT};

TEST_F(ProgramTest, FirstPaintShowsPictureTextsAndAnEmptyWhiteChart) {
    UseDefaultPicture();
    const Picture picture = DecodeEightBitBmp(directory / "BKGND.BMP");
    // The steps are only queued here and run inside RunProgram, in the order they were queued.
    // Locals they capture by reference must therefore live until RunProgram has returned.
    session.Then([&] {
        const platform::Surface screen = Screen();
        ASSERT_EQ(screen.Width(), 622);
        ASSERT_EQ(screen.Height(), 321);
        EXPECT_EQ(CountPixels(screen, CHART_AREA, IsWhite), CHART_WIDTH * CHART_HEIGHT)
            << "the chart shows its white area only, without axes";
        EXPECT_GT(CountPixels(screen, {50, 56, 250, 120}, IsDark), 200) << "first instruction";
        EXPECT_GT(CountPixels(screen, {50, 126, 250, 200}, IsDark), 100) << "second instruction";
        // The strip just below the second instruction's box must hold no dark pixel, so a text
        // that wraps onto one line too many is caught.
        EXPECT_EQ(CountPixels(screen, {50, 200, 250, 230}, IsDark), 0)
            << "texts stay in their boxes";
        // Away from the texts and controls the window is the picture, pixel for pixel.
        for (const auto& [x, y] : {std::pair{5, 5}, {300, 20}, {10, 300}, {610, 300}, {320, 160}}) {
            EXPECT_EQ(screen.At(x, y), picture.At(x, y)) << x << "," << y;
        }
        RECT window;
        GetWindowRect(Main(), &window);
        // The window's position is half the screen less fixed offsets: 1024 / 2 - 310 = 202 and
        // 768 / 2 - 156 = 228.
        EXPECT_EQ(window.left, 1024 / 2 - 310);
        EXPECT_EQ(window.top, 768 / 2 - 156);
        EXPECT_EQ(GetFocus(), GetDlgItem(Main(), 1000)) << "the edit box has the focus";
    });
    // Control 2 closes the program. It has to be the last step, since it is what lets RunProgram
    // return.
    session.ClickControl(2);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(session.RanOut());
    EXPECT_TRUE(session.Failures().empty());
    ExpectEverythingReleased();
}

TEST_F(ProgramTest, WindowIsCentredOnTheScreen) {
    struct Case {
        int width, height, left, top;
    };
    // The same offsets of 310 and 156 apply at each size: 640 / 2 - 310 = 10 and 480 / 2 - 156 =
    // 84.
    for (const Case screenCase :
         {Case{640, 480, 10, 84}, Case{800, 600, 90, 144}, Case{1024, 768, 202, 228}}) {
        // The steps are queued on this session because its screen size is the one under test.
        // Main() asks the fixture's session, so the window is looked up through this one.
        platform::headless::Session screen(screenCase.width, screenCase.height);
        UseDefaultPicture();
        screen.Then([&] {
            RECT window;
            GetWindowRect(screen.TopLevel("Grelvian"), &window);
            EXPECT_EQ(window.left, screenCase.left) << screenCase.width;
            EXPECT_EQ(window.top, screenCase.top) << screenCase.width;
        });
        screen.ClickControl(2);
        EXPECT_EQ(RunProgram(), 0);
        // The next round copies the picture again, and the copy fails if one is already there.
        std::filesystem::remove(directory / "BKGND.BMP");
    }
}

// Plot shows the first point at once and each tick of 100 ms adds one. After 5899 ms there have
// been 58 ticks and 59 points, at 5900 ms the 60th point appears, and the tick at 6000 ms adds
// nothing but stops the timer.
TEST_F(ProgramTest, PlotAnimatesTheEngineSeriesPointByPointAndStops) {
    UseDefaultPicture();
    std::uint32_t plotTime = 0;
    // A start time above 0xFFFF makes the cut to 16 bits count: the series matches only if the
    // program seeds with the low half of the clock.
    session.SetTime(0x12345);
    session.Type("30");
    // The time is taken in the step right before the click, with no Advance between them, so it
    // equals the time at which the program reads its clock.
    session.Then([&] { plotTime = session.Now(); });
    session.ClickControl(1);
    session.Then([&] {
        EXPECT_EQ(discardPercent, 30);
        EXPECT_EQ(plottedCount, 1);
        const platform::Surface chart = ChartPixels();
        EXPECT_EQ(CountPixels(chart, chart.Bounds(), IsRed), 0) << "one point draws no line";
        EXPECT_GT(CountPixels(chart, chart.Bounds(), IsDark), 300) << "axes, labels, titles";
    });
    session.Advance(5899);
    session.Then([&] { EXPECT_EQ(plottedCount, 59) << "58 ticks so far"; });
    session.Advance(1);
    session.Then([&] { EXPECT_EQ(plottedCount, 60) << "the 59th tick draws the last point"; });
    session.Advance(100);
    session.Then([&] {
        EXPECT_EQ(plottedCount, 60);
        // KillTimer fails for a timer that does not exist, so FALSE shows that the program had
        // already removed it.
        EXPECT_FALSE(KillTimer(Main(), 0)) << "the 60th tick stopped the animation timer";
        const std::vector<float> expected = ExpectedSeries(plotTime, 30);
        const platform::Surface chart = ChartPixels();
        for (int i = 0; i < GENERATION_COUNT; ++i) {
            EXPECT_EQ(fitnessSeries[i], expected[static_cast<std::size_t>(i)]) << "mean " << i;
            const POINT point = PointPixel(i, expected[static_cast<std::size_t>(i)]);
            if (i > 0) {
                EXPECT_TRUE(IsRed(chart.At(point.x, point.y))) << "point " << i;
            }
        }
        // 191 / 60 * 59 is 187.8, cut to 187, and 37 more gives 224. Anything red from column 225
        // on would lie beyond the last point.
        EXPECT_EQ(PointPixel(59, expected[59]).x, 224);
        EXPECT_EQ(CountPixels(chart, {225, 0, CHART_WIDTH, CHART_HEIGHT}, IsRed), 0)
            << "the line ends at its last point, short of the axis end";
    });
    session.ClickControl(2);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(session.RanOut());
    EXPECT_TRUE(session.Failures().empty());
    ExpectEverythingReleased();
}

TEST_F(ProgramTest, PlotDuringTheAnimationStartsOverWithAFreshPeriod) {
    UseDefaultPicture();
    session.Type("50");
    session.ClickControl(1);
    // Ten ticks fall within 1050 ms, which gives 11 points and leaves the timer halfway through a
    // period. Had the second Plot kept the old timer, its next tick would come after 50 ms and the
    // check at 99 ms would find two points.
    session.Advance(1050);
    session.Then([&] { EXPECT_EQ(plottedCount, 11); });
    session.ClickControl(1);
    session.Then([&] {
        EXPECT_EQ(plottedCount, 1);
        EXPECT_EQ(CountPixels(ChartPixels(), {0, 0, CHART_WIDTH, CHART_HEIGHT}, IsRed), 0)
            << "the old curve is gone";
    });
    session.Advance(99);
    session.Then([&] { EXPECT_EQ(plottedCount, 1) << "the period restarted at the second Plot"; });
    session.Advance(1);
    session.Then([&] { EXPECT_EQ(plottedCount, 2); });
    session.ClickControl(2);
    EXPECT_EQ(RunProgram(), 0);
    ExpectEverythingReleased();
}

TEST_F(ProgramTest, RepaintDuringTheAnimationRedrawsTheSameChartAndTheLineGoesOn) {
    UseDefaultPicture();
    session.ClickControl(1);
    session.Advance(2000);
    // Filled by one step and read by a later one, so it is declared outside both; the size of 1 by
    // 1 is replaced by the assignment.
    platform::Surface before(1, 1);
    session.Then([&] {
        EXPECT_EQ(plottedCount, 21);
        before = Screen();
        // TRUE asks for the background to be erased as well, so the chart has to be rebuilt in
        // full from the stored series and the number of points reached.
        InvalidateRect(Main(), nullptr, TRUE);
    });
    // The repaint happens once the queue is empty, before any further tick.
    session.Advance(0);
    session.Then([&] {
        const platform::Surface after = Screen();
        EXPECT_EQ(plottedCount, 21);
        for (int y = 0; y < after.Height(); ++y) {
            for (int x = 0; x < after.Width(); ++x) {
                if (after.At(x, y) != before.At(x, y) && CHART_AREA.Contains(x, y)) {
                    ADD_FAILURE() << "chart pixel " << x << "," << y << " changed by the repaint";
                    // Stops at the first differing pixel, so a wrong repaint gives one failure and
                    // not one for each pixel.
                    return;
                }
            }
        }
    });
    session.Advance(100);
    session.Then([&] {
        EXPECT_EQ(plottedCount, 22);
        // Points are numbered from 0, so the 22nd point, which this tick added, has index 21.
        const POINT point = PointPixel(21, fitnessSeries[21]);
        EXPECT_TRUE(IsRed(ChartPixels().At(point.x, point.y)));
    });
    session.ClickControl(2);
    EXPECT_EQ(RunProgram(), 0);
    ExpectEverythingReleased();
}

TEST_F(ProgramTest, TypedTextsAreAcceptedOrRefusedWithTheRangeErrorWhileTheAnimationGoesOn) {
    struct Case {
        std::string text;
        int accepted;  // the value, or -1 for a refusal
    };
    // Accepted are an empty text, taken as 0, and up to eight digits with a value from 0 to 99.
    // Leading zeros count towards the length: "00000042" has eight characters and passes,
    // "000000042" has nine and is refused. 65536 would become 0 in 16 bits, so it shows that the
    // range check is not misled by a wrapped value.
    const Case cases[] = {
        {"", 0},     {"0", 0},      {"99", 99},       {"007", 7},        {"00000042", 42},
        {"100", -1}, {"65536", -1}, {"-1", -1},       {"+5", -1},        {" 5", -1},
        {"5 ", -1},  {"5.0", -1},   {"12345678", -1}, {"000000042", -1}, {"x", -1},
    };
    UseDefaultPicture();
    int countBefore = 0;
    int acceptedBefore = 0;
    // An animation runs behind every case.
    session.Then([&] { SetEditText("11"); });
    session.ClickControl(1);
    for (const Case& typed : cases) {
        // Two ticks bring the count past 1, so a count of 1 after the click proves that Plot
        // started over.
        session.Advance(200);
        // The step keeps a reference to an element of cases, which is still alive when RunProgram
        // plays it. The counts are taken inside the step because nothing has run yet while the
        // loop is queuing.
        session.Then([&] {
            SetEditText(typed.text);
            countBefore = plottedCount;
            acceptedBefore = discardPercent;
        });
        session.ClickControl(1);
        if (typed.accepted >= 0) {
            session.Then([&] {
                EXPECT_EQ(discardPercent, typed.accepted) << '"' << typed.text << '"';
                EXPECT_EQ(plottedCount, 1) << '"' << typed.text << '"';
                EXPECT_FALSE(session.TopLevel("Range Error"));
            });
            continue;
        }
        session.Then([&] {
            HWND box = session.TopLevel("Range Error");
            EXPECT_TRUE(box) << '"' << typed.text << "\" brings up the range error";
            // No time passes between the click and this check, so a changed count could only come
            // from a Plot that was wrongly accepted.
            EXPECT_EQ(plottedCount, countBefore) << '"' << typed.text << '"';
        });
        session.Advance(300);
        session.Then([&] {
            // At 60 points the series is complete and further ticks cannot raise the count, so
            // growth is expected only below that.
            if (countBefore < 60) {
                EXPECT_GT(plottedCount, countBefore) << "the animation goes on behind the box";
            }
        });
        // Enter dismisses the box. It must be gone before the next case, whose click has to reach
        // the main window.
        session.Press(VK_RETURN);
        session.Then([&] {
            EXPECT_FALSE(session.TopLevel("Range Error")) << '"' << typed.text << '"';
            EXPECT_EQ(discardPercent, acceptedBefore)
                << "a refused text keeps the last accepted value";
        });
    }
    session.ClickControl(2);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(session.RanOut());
    // The message is evaluated only when the expectation fails, and then the list has a first
    // entry; front() is not called on an empty list.
    EXPECT_TRUE(session.Failures().empty()) << session.Failures().front();
    ExpectEverythingReleased();
}

// The web page tells the seed of each Plot from the tick counts the program reads: that is only
// right while the program reads the clock once per accepted Plot, and nothing else reads it
// through GetTickCount.
std::vector<std::uint32_t> ticksRead;
// Writes to a vector that outlasts the test, so a test must clear it before it starts watching.
void RememberTicks(std::uint32_t ticks) { ticksRead.push_back(ticks); }

TEST_F(ProgramTest, TheTickCountIsReadOnceForEachAcceptedPlotAndSeedsIt) {
    UseDefaultPicture();
    ticksRead.clear();
    platform::WatchTickCountReads(RememberTicks);
    std::vector<std::uint32_t> plotTimes;
    session.SetTime(0x2468A);
    auto plot = [&](const char* text) {
        // The text is captured by value because the parameter is gone when the step runs, long
        // after plot has returned. The capture by reference of plotTimes is fine, as it lives
        // until the end of the test.
        session.Then([&, text] {
            SetEditText(text);
            plotTimes.push_back(session.Now());
        });
        session.ClickControl(1);
        // Lets seven ticks pass after each click, so a read of the clock by the animation would
        // show up as an extra entry.
        session.Advance(700);
    };
    plot("30");
    plot("x");
    // Closes the range error that "x" brought up, so that the click for 99 reaches the window.
    session.Press(VK_RETURN);
    plot("99");
    session.Then([&] {
        ASSERT_EQ(ticksRead.size(), 2u) << "read for 30 and 99, not for the refused x";
        EXPECT_EQ(ticksRead[0], plotTimes[0]);
        // plotTimes has an entry for each of the three clicks, the refused one included, while
        // ticksRead has two. The second read therefore belongs to plotTimes[2].
        EXPECT_EQ(ticksRead[1], plotTimes[2]);
        const std::vector<float> expected = ExpectedSeries(ticksRead[1], 99);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), fitnessSeries))
            << "the last read seeded the series on show";
    });
    session.ClickControl(2);
    EXPECT_EQ(RunProgram(), 0);
    // The watch is not tied to the session, so it is taken off here; otherwise reads in later
    // tests would still be recorded.
    platform::WatchTickCountReads(nullptr);
    EXPECT_TRUE(session.Failures().empty());
}

TEST_F(ProgramTest, CloseDuringTheAnimationEndsTheProgramAtOnce) {
    UseDefaultPicture();
    session.ClickControl(1);
    session.Advance(1500);
    session.ClickControl(2);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(session.RanOut()) << "nothing waited after Close";
    // 15 ticks and the first point make 16. The count can still be read because the chart state is
    // not cleared when the program ends.
    EXPECT_EQ(plottedCount, 16);
    ExpectEverythingReleased();
}

TEST_F(ProgramTest, WithoutAPictureTheProgramEndsSilently) {
    // The scratch directory starts out empty and no step is queued, so a message loop would have
    // nothing to end it and the session would run out.
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(session.PresentCount(), 0) << "no window was shown";
    EXPECT_FALSE(session.RanOut()) << "no message loop ran";
    ExpectEverythingReleased();
}

TEST_F(ProgramTest, AFileThatIsNoPictureLeavesTheWindowWithoutABackground) {
    // A bitmap file starts with "BM", so 200 times 'G' can be opened and read but not taken for a
    // picture. Unlike a missing file, this does not end start-up.
    UsePictureBytes(std::string(200, 'G'));
    session.Then([&] {
        const platform::Surface screen = Screen();
        EXPECT_EQ(CountPixels(screen, CHART_AREA, IsWhite), CHART_WIDTH * CHART_HEIGHT);
        EXPECT_GT(CountPixels(screen, {50, 56, 250, 120}, IsDark), 200) << "the texts still show";
    });
    session.ClickControl(1);
    // 6000 ms cover all 60 ticks, including the one that stops the timer, so plotting works to the
    // end without a background.
    session.Advance(6000);
    session.Then([&] { EXPECT_EQ(plottedCount, 60); });
    session.ClickControl(2);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(session.Failures().empty());
    ExpectEverythingReleased();
}

TEST_F(ProgramTest, APicturePathTooLongForTheBufferEndsStartUpSilently) {
    // A picture in every directory on the way down: the executable's path arrives cut to the
    // buffer, and the last backslash of what is left must not pass for the executable's directory.
    std::filesystem::path deep = directory;
    // Each level adds 29 characters with its separator, so the path ends up between 300 and 328
    // long. The copy at each level means that a cut path taken for a directory would find a
    // picture and show a window.
    while (deep.string().size() < 300) {
        deep /= "a-rather-long-directory-name";
        std::filesystem::create_directories(deep);
        std::filesystem::copy_file(std::filesystem::path(GRELVIAN_BUILD_DIR) / "BKGND.BMP",
                                   deep / "BKGND.BMP");
    }
    platform::SetModulePathForTesting((deep / "grelvian").string());
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(session.PresentCount(), 0);
    ExpectEverythingReleased();
}

TEST_F(ProgramTest, ADirectoryNamedWithABackslashEndsStartUpSilently) {
    // "app\dir" is one directory; read as a classic path it would be "app", then "dir", where
    // another picture lies.
    const std::filesystem::path home = directory / "app\\dir";
    // On a system where the backslash is an ordinary character this makes one directory. It gets
    // no picture, so a window could only come from the path being misread as the nested one below.
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(directory / "app" / "dir");
    std::filesystem::copy_file(std::filesystem::path(GRELVIAN_BUILD_DIR) / "BKGND.BMP",
                               directory / "app" / "dir" / "BKGND.BMP");
    platform::SetModulePathForTesting((home / "grelvian").string());
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(session.PresentCount(), 0) << "another directory's picture was shown";
    ExpectEverythingReleased();
}

TEST_F(ProgramTest, AProgramInTheRootDirectoryFindsItsPictureThere) {
    // The root directory cannot be written by a test, so check the path the program builds.
    platform::SetModulePathForTesting("/grelvian");
    EXPECT_EQ(RunProgram(), 0);
    // The leading slash becomes "C:\" and the program's name gives way to the picture's, with the
    // root's backslash kept. modulePath still holds the result after the program has ended.
    EXPECT_STREQ(modulePath, "C:\\BKGND.BMP");
}

}  // namespace
}  // namespace grelvian_test
