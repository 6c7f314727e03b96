// Surface comparison and reference drawings for the chart's tests. The references draw through
// the classic services into their own surfaces, each with a context of its own, so that nothing
// a chart call left selected or set can leak into them.
#include "tests/chart/chart_pictures.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "chart/axes.h"
#include "platform/gdi/context.h"

namespace chart_test {

namespace {

// Pads to at least six digits, so 0xFF prints as 0x0000FF; even eight digits with the prefix and
// terminating zero take 11 of the 16 characters.
std::string Hex(Pixel pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(pixel));
    return text;
}

// Writes a binary PPM: a text header with size and highest channel value, then three bytes a
// pixel. Binary mode matters, since text mode on Windows would turn each byte of value 10 into two
// and shift the rest.
void WritePpm(const Surface& surface, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << surface.Width() << ' ' << surface.Height() << "\n255\n";
    for (const Pixel pixel : surface.Pixels()) {
        const char rgb[3] = {static_cast<char>(platform::PixelRed(pixel)),
                             static_cast<char>(platform::PixelGreen(pixel)),
                             static_cast<char>(platform::PixelBlue(pixel))};
        out.write(rgb, 3);
    }
}

// The name becomes part of both file names, so a later failure under the same name overwrites the
// pictures. Only the path of the actual picture is returned; the expected one lies in the same
// folder.
std::filesystem::path WriteBoth(const Surface& actual, const Surface& expected,
                                const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(GRELVIAN_BUILD_DIR) / "test-output";
    std::filesystem::create_directories(folder);
    WritePpm(actual, folder / (name + "-actual.ppm"));
    WritePpm(expected, folder / (name + "-expected.ppm"));
    return folder / (name + "-actual.ppm");
}

}  // namespace

// Five intervals on each axis put the x labels 60 / 5 = 12 apart and the y labels 0.2 apart.
void DrawProgramAxes(HDC hdc, int labelBand) {
    DrawAxes(hdc, static_cast<SHORT>(labelBand), PLOT_LEFT, PLOT_TOP, PLOT_RIGHT, PLOT_BOTTOM, 5,
             60.0f, "%1.0f", "Generations", 5, 1.0f, "%1.1f", "Mean Fitness");
}

// Compares only what lies inside the area and both surfaces, right and bottom edges excluded; an
// area that overlaps nothing passes. Differing sizes are not noticed here.
testing::AssertionResult SameArea(const Surface& actual, const Surface& expected, const Rect& area,
                                  const std::string& name) {
    const Rect checked = area.Intersect(actual.Bounds()).Intersect(expected.Bounds());
    int wrong = 0;
    int firstX = 0;
    int firstY = 0;
    for (int y = checked.top; y < checked.bottom; ++y) {
        for (int x = checked.left; x < checked.right; ++x) {
            if (actual.At(x, y) == expected.At(x, y)) continue;
            // The old count is tested, so only the first mismatch, going row by row from the top,
            // sets the reported position.
            if (wrong++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (wrong == 0) return testing::AssertionSuccess();
    // Files are written on failure only, and show the whole surfaces rather than just the compared
    // area.
    const auto written = WriteBoth(actual, expected, name);
    return testing::AssertionFailure()
           << name << ": " << wrong << " wrong pixels; the first at (" << firstX << ", " << firstY
           << ") is " << Hex(actual.At(firstX, firstY)) << ", expected "
           << Hex(expected.At(firstX, firstY)) << "; pictures written beside " << written;
}

testing::AssertionResult SamePicture(const Surface& actual, const Surface& expected,
                                     const std::string& name) {
    // Sizes must be compared first, because SameArea clips to the smaller surface and would pass
    // over the surplus.
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        return testing::AssertionFailure()
               << name << ": size " << actual.Width() << " x " << actual.Height() << ", expected "
               << expected.Width() << " x " << expected.Height();
    }
    return SameArea(actual, expected, actual.Bounds(), name);
}

// Counts as SameArea does but writes no files and reports no failure, which suits tests that
// expect a difference.
int WrongPixels(const Surface& actual, const Surface& expected, const Rect& area) {
    const Rect checked = area.Intersect(actual.Bounds()).Intersect(expected.Bounds());
    int wrong = 0;
    for (int y = checked.top; y < checked.bottom; ++y) {
        for (int x = checked.left; x < checked.right; ++x)
            wrong += actual.At(x, y) != expected.At(x, y);
    }
    return wrong;
}

// Each comparison adds 0 or 1; parts of the area beyond the surface are left out of the count.
int CountPixels(const Surface& surface, Pixel pixel, const Rect& area) {
    const Rect counted = area.Intersect(surface.Bounds());
    int count = 0;
    for (int y = counted.top; y < counted.bottom; ++y) {
        for (int x = counted.left; x < counted.right; ++x) count += surface.At(x, y) == pixel;
    }
    return count;
}

int CountPixels(const Surface& surface, Pixel pixel) {
    return CountPixels(surface, pixel, surface.Bounds());
}

// The area's top left corner becomes (0, 0) of the copy. Unlike in the counts, the area is not
// clipped to the source.
Surface CopyArea(const Surface& surface, const Rect& area) {
    Surface copy(area.Width(), area.Height());
    for (int y = 0; y < area.Height(); ++y) {
        for (int x = 0; x < area.Width(); ++x) {
            copy.Plot(x, y, surface.At(area.left + x, area.top + y), copy.Bounds());
        }
    }
    return copy;
}

LOGFONT LabelFont(int fontHeight, int escapement) {
    LOGFONT font{};
    // A negative height asks GDI for the character height, without internal leading; a positive
    // one would mean the whole cell.
    font.lfHeight = static_cast<SHORT>(-fontHeight);
    font.lfWeight = FW_NORMAL;
    // Escapement is in tenths of a degree, counterclockwise: 2700 makes the text run downwards.
    font.lfEscapement = static_cast<SHORT>(escapement);
    std::strcpy(font.lfFaceName, "Arial");
    return font;
}

// Returns the cell the text fills, so that callers can compare just that area. The font is made
// afresh for each call.
Rect DrawReferenceText(Surface& surface, const PlacedText& placed, int fontHeight) {
    const HDC hdc = platform::OpenContext(surface, 0, 0, surface.Bounds());
    const LOGFONT logFont = LabelFont(fontHeight, placed.escapement);
    const HFONT font = CreateFontIndirect(&logFont);
    const HFONT previous = SelectObject(hdc, font);
    const int length = static_cast<int>(std::strlen(placed.text));
    const DWORD extent = GetTextExtent(hdc, placed.text, length);
    const int width = LOWORD(extent);
    const int height = HIWORD(extent);
    // The factors shift the anchor by the measured size: "0.2" at 30 with width factor -1 ends at
    // x = 30, and the turned title at 2 with height factor 1 starts at 2 + height.
    const int x = placed.x + placed.widthFactor * width + placed.heightFactor * height;
    TextOut(hdc, x, placed.y, placed.text, length);
    // The font must be out of the context before it is deleted, as GDI objects may not be deleted
    // while selected.
    SelectObject(hdc, previous);
    DeleteObject(font);
    platform::CloseContext(hdc);
    // Turned text runs down from its starting point with its cell to the left, so width and height
    // change places; for the title at 2 the cell spans x from 2 to 2 + height.
    if (placed.escapement == 2700) return {x - height, placed.y, x, placed.y + width};
    return {x, placed.y, x + width, placed.y + height};
}

void DrawReferenceSegments(Surface& surface, const std::vector<ChartPoint>& points) {
    const HDC hdc = platform::OpenContext(surface, 0, 0, surface.Bounds());
    const HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    const HPEN previous = SelectObject(hdc, pen);
    // Starting at 1 pairs each point with the one before it; fewer than two points draw nothing.
    for (std::size_t i = 1; i < points.size(); ++i) {
        MoveTo(hdc, points[i - 1].x, points[i - 1].y);
        LineTo(hdc, points[i].x, points[i].y);
    }
    SelectObject(hdc, previous);
    DeleteObject(pen);
    platform::CloseContext(hdc);
}

Surface ReferenceChart(const std::vector<ChartPoint>& points) {
    Surface surface(CHART_WIDTH, CHART_HEIGHT, WHITE);
    // Without points the chart stays plain white, without even axes; a single point gives the axes
    // alone.
    if (points.empty()) return surface;
    const HDC hdc = platform::OpenContext(surface, 0, 0, surface.Bounds());
    DrawProgramAxes(hdc);
    platform::CloseContext(hdc);
    // The segments come after the axes, so they cover the frame where the two meet.
    DrawReferenceSegments(surface, points);
    return surface;
}

}  // namespace chart_test
