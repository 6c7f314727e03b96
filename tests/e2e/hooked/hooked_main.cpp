// The real program with a fault of the tests' own in its main loop, chosen by the environment's
// GRELVIAN_TEST_FAULT: "wedge" stops the loop for ever at its first wait, as a hang inside a
// library would; "exit" calls exit() from inside the loop, as a library that gives up does.
// Anything else runs the program as it ships. Built for the end-to-end tests only.
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/desktop/run_program.h"

int main(int argc, char** argv) {
    const char* chosen = std::getenv("GRELVIAN_TEST_FAULT");
    const std::string_view fault = chosen ? chosen : "";
    return platform::RunProgram(argc, argv, [fault](platform::Display& display) {
        if (fault == "wedge") {
            display.PostToMainThread([] {
                for (;;) pause();
            });
        } else if (fault == "exit") {
            display.PostToMainThread([] { std::exit(3); });
        }
    });
}
