// Everything grelvian-compare was asked to write, made in memory before any file is touched, so
// that a failure to draw writes nothing; the fonts looked up beforehand, and the outputs made side
// by side, when the options allow more than one thread. Leans on the charts library and the PNG
// painter.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "tools/charts/summary.h"
#include "tools/compare/compare_options.h"
#include "tools/compare/liberation_fonts.h"

struct Output {
    // The option that asked for it, for messages: "--png".
    std::string option;
    std::string path;
    std::string bytes;
};

struct MadeOutputs {
    std::vector<Output> outputs;
    // Empty, or why an output could not be made.
    std::string error;
};

using FoundFonts = platform::Result<std::unique_ptr<LiberationFonts>>;

// Starts looking up the fonts the pictures asked for need: on a thread of its own when the options
// allow more than one, so that fontconfig's set-up, as long as a few thousand experiments, goes on
// while they run; otherwise at the first get(). No future (valid() false) when no picture is asked
// for: a CSV alone needs no fontconfig.
std::shared_future<FoundFonts> LookUpFonts(const CompareOptions& options);

// Every output asked for, made with the fonts of LookUpFonts(options).
MadeOutputs MakeOutputs(const CompareOptions& options, const std::vector<SettingSummary>& settings,
                        std::shared_future<FoundFonts> fonts);
