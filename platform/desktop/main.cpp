// The program's main(): its own few options (--help, --version) first, then everything else is the
// start-up code's and WinMain's.
#include "platform/desktop/program_arguments.h"
#include "platform/desktop/run_program.h"
#include "platform/kernel/standard_descriptors.h"

int main(int argc, char** argv) {
    platform::OpenClosedStandardDescriptors();
    const int answered = platform::AnswerProgramArguments(
        platform::ReadProgramArguments({argv + 1, argv + argc}), stdout, stderr);
    if (answered >= 0) return answered;
    return platform::RunProgram(argc, argv);
}
