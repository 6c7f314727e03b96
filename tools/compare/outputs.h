// Everything grelvian-compare was asked to write, made in memory before any file is touched, so
// that a failure to draw writes nothing. Leans on the charts library and the PNG painter.
#pragma once

#include <string>
#include <vector>

#include "tools/charts/summary.h"
#include "tools/compare/compare_options.h"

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
