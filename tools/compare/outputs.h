// Everything grelvian-compare was asked to write, made in memory before any file is touched, so
// that a failure to draw writes nothing. Leans on the pictures and the CSV table.
#pragma once

#include <string>
#include <vector>

#include "tools/compare/compare_options.h"
#include "tools/compare/summary.h"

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

MadeOutputs MakeOutputs(const CompareOptions& options, const std::vector<SettingSummary>& settings);
