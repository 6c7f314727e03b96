// grelvian-compare: runs the program's experiment for every value of one parameter over many
// seeds on the batch engine, and writes charts, heatmaps and CSV of the results.
// Leans on the batch engine, the pictures and the tools' shared command line and output writer.
// Exit status 2 on a command line it does not accept, 1 when an output cannot be made or written,
// 130 when interrupted (nothing is then written); one line on stderr.
#include <signal.h>

#include <atomic>
#include <cstdio>

#include "platform/kernel/standard_descriptors.h"
#include "tools/common/output_file.h"
#include "tools/compare/compare_options.h"
#include "tools/compare/outputs.h"
#include "tools/compare/progress_bar.h"
#include "tools/compare/run_settings.h"

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void Interrupt(int) { interrupted = true; }

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = Interrupt;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    }
}

int Interrupted() {
    std::fprintf(stderr, "grelvian-compare: interrupted; nothing written\n");
    return 130;
}

}  // namespace

int main(int argc, char** argv) {
    platform::OpenClosedStandardDescriptors();
    CompareOptions options;
    const std::vector<tools::Option> table = CompareOptionTable(options);
    tools::CommandLine commandLine = tools::ReadCommandLine(table, argc, argv);
    if (commandLine.request == tools::Request::RUN) {
        if (std::string error = Settle(options); !error.empty()) {
            commandLine.request = tools::Request::REFUSED;
            commandLine.error = error;
        }
    }
    const int answered = tools::AnswerCommandLine(COMPARE_TOOL, table, commandLine);
    if (answered >= 0) return answered;

    CatchInterrupts();
    std::shared_future<FoundFonts> fonts = LookUpFonts(options);
    std::optional<std::vector<SettingSummary>> settings;
    {
        ProgressBar bar;
        settings = RunSettings(options, &interrupted, [&bar](std::size_t done, std::size_t total) {
            bar.Show(done, total);
        });
    }
    if (!settings || interrupted) return Interrupted();
    const MadeOutputs made = MakeOutputs(options, *settings, std::move(fonts));
    if (!made.error.empty()) {
        std::fprintf(stderr, "grelvian-compare: %s\n", made.error.c_str());
        return 1;
    }
    if (interrupted) return Interrupted();

    // A signal that arrives while the files are written ends the process there (the writer
    // removes its temporaries first).
    std::vector<tools::FileToWrite> files;
    for (const Output& output : made.outputs) files.push_back({output.path, output.bytes});
    const std::vector<std::string> errors = tools::WriteOutputFiles(files);
    int status = 0;
    for (std::size_t index = 0; index < errors.size(); ++index) {
        if (errors[index].empty()) continue;
        const Output& output = made.outputs[index];
        std::fprintf(stderr, "grelvian-compare: cannot write %s to %s: %s\n", output.option.c_str(),
                     output.path.c_str(), errors[index].c_str());
        status = 1;
    }
    return status;
}
