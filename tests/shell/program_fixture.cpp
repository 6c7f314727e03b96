/*
 * Prepares a fresh directory and fresh chart state for each test, runs the program through the
 * headless session, and works out independently what the result should be. The constructor points
 * the module path at the scratch directory, so a picture has to be placed there before RunProgram.
 * Expected values come from running the engine again with the same seed and from converting its
 * means to chart pixels. Those pixels are then looked up in a copy of the chart cut from the
 * window's surface. The chart state and the counts of live objects lie outside the fixture and
 * outlast a run, so they can be checked after the program has ended.
 */
#include "tests/shell/program_fixture.h"

#include <fstream>
#include <iterator>

#include "chart/series_plot.h"
#include "engine/generation.h"
#include "engine/random.h"
#include "platform/gdi/context.h"
#include "platform/kernel/memory_checks.h"
#include "platform/kernel/module_path.h"
#include "platform/window/window_system.h"
#include "shell/controller.h"
#include "shell/main_window.h"
#include "tests/support/scratch_directory.h"

namespace grelvian_test {

namespace {

// Builds the value from the highest byte down: for the bytes 6E 02 it holds 0x02, then 0x026E,
// which is 622. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over
// the higher bits.
std::uint32_t ReadLittle(const std::string& bytes, std::size_t offset, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value =
            (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Picture DecodeEightBitBmp(const std::filesystem::path& path) {
    const std::string bytes = ReadFile(path);
    Picture picture;
    const std::uint32_t bitsOffset = ReadLittle(bytes, 10, 4);
    const std::uint32_t headerSize = ReadLittle(bytes, 14, 4);
    picture.width = static_cast<int>(ReadLittle(bytes, 18, 4));
    picture.height = static_cast<int>(ReadLittle(bytes, 22, 4));
    // The colour table follows the 14-byte file header and the info header, whose size the file
    // itself gives; with a 40-byte info header it starts at 54.
    const std::size_t table = 14 + headerSize;
    // Each stored row is padded to a multiple of four bytes: a width of 622 takes 624.
    const std::size_t stride = (static_cast<std::size_t>(picture.width) + 3) / 4 * 4;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int row = 0; row < picture.height; ++row) {
        // The file stores the bottom row first, so row 0 of the picture is read from the last
        // stored line.
        const std::size_t line =
            bitsOffset + stride * static_cast<std::size_t>(picture.height - 1 - row);
        for (int x = 0; x < picture.width; ++x) {
            // A table entry is four bytes in the order blue, green, red, unused, hence the
            // reversed offsets below.
            const std::size_t entry = table + 4 * static_cast<unsigned char>(bytes[line + x]);
            picture.pixels[static_cast<std::size_t>(row) * picture.width + x] =
                platform::MakePixel(static_cast<std::uint8_t>(bytes[entry + 2]),
                                    static_cast<std::uint8_t>(bytes[entry + 1]),
                                    static_cast<std::uint8_t>(bytes[entry]));
        }
    }
    return picture;
}

ProgramTest::ProgramTest() {
    directory = MakeScratchDirectory("grelvian-program");
    platform::SetModulePathForTesting((directory / "grelvian").string());
    // The program's state as it stands when a process starts.
    ResetChartState();
    discardPercent = 0;
}

ProgramTest::~ProgramTest() {
    platform::SetModulePathForTesting("");
    std::error_code ignored;
    // The overload with an error code does not throw when the removal fails, which a destructor
    // must not do.
    std::filesystem::remove_all(directory, ignored);
}

void ProgramTest::UseDefaultPicture() {
    // copy_file throws if the target exists, so a test that calls this twice has to remove the
    // picture in between.
    std::filesystem::copy_file(std::filesystem::path(GRELVIAN_BUILD_DIR) / "BKGND.BMP",
                               directory / "BKGND.BMP");
}

void ProgramTest::UsePictureBytes(const std::string& bytes) {
    std::ofstream(directory / "BKGND.BMP", std::ios::binary) << bytes;
}

int ProgramTest::RunProgram() { return session.RunWinMain(); }

HWND ProgramTest::Main() const { return session.TopLevel("Grelvian"); }

platform::Surface ProgramTest::ChartPixels() const {
    const platform::Surface screen = Screen();
    platform::Surface chart(CHART_WIDTH, CHART_HEIGHT);
    // The copy starts at 0,0, so the results of PointPixel can be used on it directly.
    for (int y = 0; y < CHART_HEIGHT; ++y) {
        for (int x = 0; x < CHART_WIDTH; ++x) {
            chart.Plot(x, y, screen.At(CHART_LEFT + x, CHART_TOP + y), chart.Bounds());
        }
    }
    return chart;
}

void ProgramTest::SetEditText(const std::string& text) {
    SetWindowText(GetDlgItem(Main(), 1000), text.c_str());
}

std::vector<float> ProgramTest::ExpectedSeries(std::uint32_t tickCount, std::int16_t discard) {
    float series[GENERATION_COUNT];
    // The seed is the low 16 bits of the tick count: 0x12345 gives 0x2345. Seeding must come right
    // before the experiment, which draws from that generator.
    SeedRandom(static_cast<std::uint16_t>(tickCount & 0xFFFF));
    RunExperiment(series, discard, 2, 100);
    return {std::begin(series), std::end(series)};
}

POINT ProgramTest::PointPixel(int generation, float meanFitness) {
    // 60 generations span 191 pixels and a fitness of 1 spans 165, from the origin at 37,185 with
    // y growing downwards. The casts cut fractions off: generation 30 gives 95.5 and so x = 132,
    // and fitness 0.5 gives 82.5 and so y = 103.
    const long double x = (191.0L / 60.0f) * static_cast<float>(generation);
    const long double y = (165.0L / 1.0f) * meanFitness;
    return POINT{static_cast<SHORT>(37 + static_cast<int>(x)),
                 static_cast<SHORT>(185 - static_cast<int>(y))};
}

void ProgramTest::ExpectEverythingReleased() {
    // Holds only after RunProgram has returned, since a running program's own window would be
    // counted.
    EXPECT_EQ(platform::LiveWindowCount(), 0);
    EXPECT_EQ(platform::LiveContextCount(), 0);
    EXPECT_EQ(platform::LiveObjectCount(), 0);
    EXPECT_EQ(platform::LiveGlobalBlockCount(), 0);
    EXPECT_EQ(platform::LiveLocalBlockCount(), 0);
    EXPECT_EQ(background.BlockHandle(), HGLOBAL{});
}

int CountPixels(const platform::Surface& surface, const platform::Rect& area,
                bool (*test)(platform::Pixel)) {
    int count = 0;
    // The right and bottom edges are excluded, so an area's full count is its width times its
    // height.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            count += test(surface.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool IsRed(platform::Pixel pixel) {
    return platform::PixelRed(pixel) > 200 && platform::PixelGreen(pixel) < 80 &&
           platform::PixelBlue(pixel) < 80;
}

bool IsDark(platform::Pixel pixel) {
    return platform::PixelRed(pixel) < 90 && platform::PixelGreen(pixel) < 90 &&
           platform::PixelBlue(pixel) < 90;
}

bool IsWhite(platform::Pixel pixel) { return pixel == platform::MakePixel(255, 255, 255); }

}  // namespace grelvian_test
