// How soon a window is on the screen: the time from starting a process to its first complete
// frame of a 622 x 321 window, for a bare SDL2 program that only opens such a window and
// presents it once, for a 622 x 321 popup painted through our window system on the SDL display,
// and for the real program with its picture and controls. Aim: our popup under 1.5 times the
// bare program.
//
// Each figure is the median of several runs of this very program in a child process (so each
// pays the same loading), timed from the spawn until the child reports its frame over a pipe.
// A frame counts as complete when the window system has nothing left to paint and waits for
// input. Both use SDL's window surface without GPU acceleration. Leans on a screen: DISPLAY, or
// an Xvfb it starts itself; without either it says so and measures nothing.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "classic/classic.h"
#include "harness/xvfb_server.h"
#include "platform/backend/sdl/sdl_display.h"
#include "platform/host/run_winmain.h"
#include "platform/kernel/module_path.h"
#include "platform/window/display.h"

extern char** environ;

namespace {

constexpr int WIDTH = 622;
constexpr int HEIGHT = 321;
constexpr int RUNS = 15;

int reportDescriptor = -1;

// Tells the parent that the frame is out, and ends at once: the teardown is not measured.
[[noreturn]] void ReportFrame() {
    const char done = '!';
    [[maybe_unused]] const ssize_t written = write(reportDescriptor, &done, 1);
    _exit(0);
}

int RunBareSdl() {
    // The same hint as our backend, so that both draw the same way.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          WIDTH, HEIGHT, SDL_WINDOW_BORDERLESS);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    SDL_UpdateWindowSurface(window);
    ReportFrame();
}

// Our SDL display, noting when the window system first waits for input after presenting.
class FrameWatch final : public platform::Display {
public:
    explicit FrameWatch(std::unique_ptr<platform::SdlDisplay> real) : real(std::move(real)) {}

    platform::Clock& GetClock() override { return real->GetClock(); }
    int ScreenWidth() override { return real->ScreenWidth(); }
    int ScreenHeight() override { return real->ScreenHeight(); }
    platform::DisplayWindowId AddWindow(const std::string& title,
                                        const platform::Rect& rect) override {
        return real->AddWindow(title, rect);
    }
    void RemoveWindow(platform::DisplayWindowId window) override { real->RemoveWindow(window); }
    void SetTitle(platform::DisplayWindowId window, const std::string& title) override {
        real->SetTitle(window, title);
    }
    void Show(platform::DisplayWindowId window, platform::WindowShow show) override {
        real->Show(window, show);
    }
    void Raise(platform::DisplayWindowId window) override { real->Raise(window); }
    void Present(platform::DisplayWindowId window, const platform::Surface& surface,
                 const platform::Rect& changed) override {
        real->Present(window, surface, changed);
        presented = true;
    }
    std::optional<platform::InputEvent> WaitInput(std::optional<std::uint32_t> deadline) override {
        // A wait that may sleep: nothing is left to paint.
        const bool wouldSleep =
            !deadline || static_cast<std::int32_t>(*deadline - GetClock().Now()) > 0;
        if (presented && wouldSleep) ReportFrame();
        return real->WaitInput(deadline);
    }
    void Wake() override { real->Wake(); }
    std::string ClipboardText() override { return real->ClipboardText(); }
    void SetClipboardText(const std::string& text) override { real->SetClipboardText(text); }

private:
    std::unique_ptr<platform::SdlDisplay> real;
    bool presented = false;
};

bool InstallWatchedDisplay() {
    auto opened = platform::SdlDisplay::Open();
    if (!opened.Ok()) return false;
    platform::InstallDisplay(std::make_unique<FrameWatch>(opened.TakeDisplay()));
    return true;
}

LRESULT WhiteProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(hwnd, &paint);
    return 0;
}

int RunOurPopup() {
    if (!InstallWatchedDisplay()) return 1;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = WhiteProcedure;
    windowClass.hInstance = HINSTANCE(1);
    windowClass.lpszClassName = "FirstFrame";
    if (!RegisterClass(&windowClass)) return 1;
    const HWND hwnd = CreateWindow("FirstFrame", "first frame", WS_POPUP | WS_VISIBLE,
                                   GetSystemMetrics(SM_CXSCREEN) / 2 - 310,
                                   GetSystemMetrics(SM_CYSCREEN) / 2 - 156, WIDTH, HEIGHT, HWND{},
                                   HMENU{}, HINSTANCE(1), nullptr);
    if (!hwnd) return 1;
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) DispatchMessage(&msg);
    return 1;  // the frame report ends the process before this
}

int RunTheProgram(const std::filesystem::path& buildDirectory) {
    platform::SetModulePathForTesting((buildDirectory / "grelvian").string());
    if (!InstallWatchedDisplay()) return 1;
    platform::RunWinMainOnInstalledDisplay(nullptr, SW_SHOWNORMAL);
    return 1;  // as above
}

double WallMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// One child run in the given mode; the milliseconds to its frame, or a negative value.
double TimeOneRun(const char* mode) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    std::string program = "/proc/self/exe";
    std::string modeArgument = mode;
    std::string descriptor = std::to_string(pipeEnds[1]);
    char* argv[] = {program.data(), modeArgument.data(), descriptor.data(), nullptr};
    const double start = WallMilliseconds();
    pid_t child = -1;
    const bool spawned = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) == 0;
    close(pipeEnds[1]);
    char done = 0;
    const bool reported = spawned && read(pipeEnds[0], &done, 1) == 1;
    const double elapsed = WallMilliseconds() - start;
    close(pipeEnds[0]);
    if (spawned) waitpid(child, nullptr, 0);
    return reported ? elapsed : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const auto buildDirectory =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    if (argc == 3) {
        reportDescriptor = std::atoi(argv[2]);
        if (std::strcmp(argv[1], "--bare") == 0) return RunBareSdl();
        if (std::strcmp(argv[1], "--popup") == 0) return RunOurPopup();
        if (std::strcmp(argv[1], "--program") == 0) return RunTheProgram(buildDirectory);
        return 1;
    }
    if (!testing_display::EnsureDisplay()) {
        std::printf("bench-first_frame: no screen and no Xvfb: nothing measured\n");
        return 0;
    }
    const bool withProgram = std::filesystem::exists(buildDirectory / "BKGND.BMP");
    std::vector<double> bare;
    std::vector<double> popup;
    std::vector<double> program;
    for (int run = 0; run < RUNS; ++run) {
        bare.push_back(TimeOneRun("--bare"));
        popup.push_back(TimeOneRun("--popup"));
        if (withProgram) program.push_back(TimeOneRun("--program"));
    }
    const auto failed = [](const std::vector<double>& times) {
        return std::any_of(times.begin(), times.end(), [](double time) { return time < 0; });
    };
    if (failed(bare)) {
        std::printf("bench-first_frame: SDL opens no window here: nothing measured\n");
        return 0;
    }
    if (failed(popup) || failed(program)) {
        std::fprintf(stderr, "bench-first_frame: a run of ours never showed its frame\n");
        return 1;
    }
    const double bareTime = Median(bare);
    std::printf("start to first frame, %d x %d, median of %d runs:\n", WIDTH, HEIGHT, RUNS);
    std::printf("  bare SDL2 program:             %7.1f ms\n", bareTime);
    std::printf("  popup through our platform:    %7.1f ms = %.2f x bare (aim: under 1.5 x)\n",
                Median(popup), Median(popup) / bareTime);
    if (withProgram) {
        std::printf("  the program, picture and all:  %7.1f ms = %.2f x bare\n", Median(program),
                    Median(program) / bareTime);
    } else {
        std::printf("  the program: no BKGND.BMP in the build directory, not measured\n");
    }
    return 0;
}
