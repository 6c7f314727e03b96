// Runs the whole program, from WinMain to its exit, on the headless display with a virtual clock:
// the executable "lives" in a scratch directory that holds the picture the test chooses, and a
// test queues what a person would do before it starts the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart_area.h"
#include "classic/classic.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/raster/surface.h"

namespace grelvian_test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<platform::Pixel> pixels;  // top row first
    platform::Pixel At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
};

// Decodes an uncompressed 8-bit bottom-up BMP the plain way, from its file header's bit offset.
Picture DecodeEightBitBmp(const std::filesystem::path& path);

class ProgramTest : public testing::Test {
protected:
    ProgramTest();
    ~ProgramTest() override;

    // The default picture of the build beside the "executable"; or other bytes; or none.
    void UseDefaultPicture();
    void UsePictureBytes(const std::string& bytes);

    // Starts the program as the only instance and returns its exit code once it has ended.
    int RunProgram();

    HWND Main() const;
    HWND Chart() const { return GetDlgItem(Main(), IDC_CHART); }
    platform::Surface Screen() const { return session.Snapshot(Main()); }
    // The chart control's pixels, cut from the main window's surface.
    platform::Surface ChartPixels() const;
    void SetEditText(const std::string& text);

    // The means the engine gives for the seed that a Plot at this tick count uses.
    static std::vector<float> ExpectedSeries(std::uint32_t tickCount, std::int16_t discard);
    // Where point i of a series lands in the chart control.
    static POINT PointPixel(int generation, float meanFitness);

    void ExpectEverythingReleased();

    std::filesystem::path directory;
    platform::headless::Session session;
};

int CountPixels(const platform::Surface& surface, const platform::Rect& area,
                bool (*test)(platform::Pixel));
bool IsRed(platform::Pixel pixel);
bool IsDark(platform::Pixel pixel);
bool IsWhite(platform::Pixel pixel);

}  // namespace grelvian_test
