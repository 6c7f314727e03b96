// web-reference-pictures PICTURE FOLDER: what the desktop build shows, taken by the headless
// driver on an 800 x 600 screen with PICTURE as the background beside the program, for the
// browser tests to compare the web page with pixel for pixel:
//   FOLDER/first-paint.ppm   the main window once it is first painted
//   FOLDER/range-error.ppm   the "Range Error" message box that a refused text brings up
// and prints where both windows and their controls are on the screen, as [x, y, width, height]
// by name: {"window":..., "percentage":..., "plot":..., "close":..., "chart":..., "box":...,
// "ok":...}, so that the tests click and look where the desktop build puts things.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/chart_area.h"
#include "classic/classic.h"
#include "classic/winmain.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/kernel/module_path.h"
#include "shell/texts.h"

namespace {

constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;

using Places = std::vector<std::pair<std::string, RECT>>;

// What reached the screen of a window, and where it and the named controls in it are.
platform::Surface Take(const platform::headless::Session& session, HWND window,
                       const std::string& name,
                       const std::vector<std::pair<std::string, int>>& controls, Places& places) {
    RECT rect{};
    GetWindowRect(window, &rect);
    places.emplace_back(name, rect);
    for (const auto& [control, id] : controls) {
        GetWindowRect(GetDlgItem(window, id), &rect);
        places.emplace_back(control, rect);
    }
    return session.Presented(window);
}

// Written beside its final name and moved into place, so that the file is whole or absent.
bool WritePpm(const platform::Surface& picture, const std::filesystem::path& output) {
    const std::filesystem::path partial = output.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        out << "P6\n" << picture.Width() << ' ' << picture.Height() << "\n255\n";
        for (int y = 0; y < picture.Height(); ++y) {
            for (const platform::Pixel pixel : picture.Row(y)) {
                out.put(static_cast<char>(platform::PixelRed(pixel)));
                out.put(static_cast<char>(platform::PixelGreen(pixel)));
                out.put(static_cast<char>(platform::PixelBlue(pixel)));
            }
        }
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, output, error);
    if (error) std::filesystem::remove(partial, error);
    return !error;
}

std::string Json(const Places& places) {
    std::string json;
    for (const auto& [name, rect] : places) {
        json += json.empty() ? "{" : ",";
        json += "\"" + name + "\":[" + std::to_string(rect.left) + "," + std::to_string(rect.top) +
                "," + std::to_string(rect.right - rect.left) + "," +
                std::to_string(rect.bottom - rect.top) + "]";
    }
    return json + "}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::puts("usage: web-reference-pictures PICTURE FOLDER");
        return 0;
    }
    if (argc != 3) {
        std::fputs("web-reference-pictures: expected PICTURE and FOLDER (try --help)\n", stderr);
        return 2;
    }
    const std::filesystem::path picture = std::filesystem::absolute(argv[1]);
    const std::filesystem::path folder = argv[2];
    platform::SetModulePathForTesting((picture.parent_path() / "grelvian").string());

    platform::headless::Session session(SCREEN_WIDTH, SCREEN_HEIGHT);
    platform::Surface firstPaint(1, 1);
    platform::Surface rangeError(1, 1);
    Places places;
    // Steps run when the program waits for input, with everything painted.
    session.Then([&] {
        firstPaint = Take(session, session.TopLevel("Grelvian"), "window",
                          {{"percentage", IDC_PERCENTAGE},
                           {"plot", IDC_PLOT},
                           {"close", IDC_CLOSE},
                           {"chart", IDC_CHART}},
                          places);
    });
    session.Type("abc");
    session.ClickControl(IDC_PLOT);
    session.Then([&] {
        rangeError =
            Take(session, session.TopLevel(RANGE_ERROR_CAPTION), "box", {{"ok", IDOK}}, places);
    });
    session.Press(VK_RETURN, '\r');
    session.RunWinMain();

    if (!session.Failures().empty() || places.size() != 7) {
        std::fputs("web-reference-pictures: the program did not show its window and message box\n",
                   stderr);
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!WritePpm(firstPaint, folder / "first-paint.ppm") ||
        !WritePpm(rangeError, folder / "range-error.ppm")) {
        std::fprintf(stderr, "web-reference-pictures: cannot write into %s\n", argv[2]);
        return 1;
    }
    std::printf("%s\n", Json(places).c_str());
    return 0;
}
