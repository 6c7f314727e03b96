// make-screenshot: the picture of the program that the AppStream metainfo shows, made by the
// build. It runs the whole program through WinMain on the headless display (the driver is its
// host), types 30, clicks Plot, lets the six-second animation finish on the virtual clock (so it
// takes a fraction of a second and gives the same picture on every machine), saves the main
// window's 622 x 321 pixels as a PNG and clicks Close.
//
// Leans on the program's shell, the headless driver and the PNG writer. Like the program, it finds
// BKGND.BMP beside its own executable, so it must run from the build directory's root. It is a
// step of the build, so it has a deadline: a run that has not finished in DEADLINE_SECONDS (it
// takes well under one) ends with a message and status 1 rather than holding the build up.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "grelvian_version.h"
#include "platform/backend/headless/headless_session.h"
#include "platform/raster/png.h"

namespace {

constexpr int ANIMATION_MILLISECONDS = 60 * 100;
constexpr unsigned DEADLINE_SECONDS = 60;

void OnDeadline(int) {
    constexpr char message[] = "make-screenshot: no screenshot after 60 seconds, given up\n";
    static_assert(DEADLINE_SECONDS == 60, "the message names the deadline");
    (void)!write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-screenshot FILE.png\n");
        return 2;
    }
    signal(SIGALRM, OnDeadline);
    alarm(DEADLINE_SECONDS);
    platform::headless::Session session(800, 600);
    std::optional<platform::Surface> window;
    session.Type("30");
    session.ClickControl(1);
    session.Advance(ANIMATION_MILLISECONDS + 500);
    session.Then([&] { window = session.Snapshot(session.TopLevel("Grelvian")); });
    session.ClickControl(2);
    const int exitCode = session.RunWinMain();

    if (exitCode != 0 || session.RanOut() || !session.Failures().empty() || !window ||
        window->Width() != 622 || window->Height() != 321) {
        std::fprintf(stderr,
                     "make-screenshot: the program did not run to its end with its window "
                     "(exit code %d; is BKGND.BMP beside make-screenshot?)\n",
                     exitCode);
        return 1;
    }
    // The deadline is for the program's run; the picture is written whole or not at all.
    alarm(0);
    const platform::Status saved = platform::SavePng(
        *window, argv[1],
        {.software = std::string("grelvian ") + GRELVIAN_VERSION,
         .title = "Grelvian after a Plot of 30: the mean fitness of 60 generations"});
    if (!saved) {
        std::fprintf(stderr, "make-screenshot: cannot write %s: %s\n", argv[1],
                     saved.Reason().c_str());
        return 1;
    }
    return 0;
}
