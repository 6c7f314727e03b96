// Reading the module's Python arguments as the command-line tools read theirs: each value goes
// through the tool's own option row, so that what is accepted and the words of a refusal are the
// tools'. A value of the wrong type raises TypeError, a value out of range or a bad list
// ValueError. Leans on the option tables of grelvian-series and grelvian-compare; runs nothing.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <vector>

#include "engine/batch/batch_engine.h"

namespace pyarguments {

namespace py = pybind11;

// One experiment: grelvian-series's --seed, --discard, --mutation and --crossover.
struct SingleRun {
    std::uint16_t seed;
    std::int16_t discard;
    std::int16_t mutation;
    std::int16_t crossover;
};

SingleRun ReadSingleRun(py::handle seed, py::handle discard, py::handle mutation,
                        py::handle crossover);

// Many: grelvian-compare's lists, one of which may hold several values, its seeds and its jobs.
struct Batch {
    // One per value of the varied parameter, each with seed 0.
    std::vector<batch::Experiment> settings;
    std::vector<std::uint16_t> seeds;
    // "discard", "mutation" or "crossover".
    const char* varied;
    // 0: every core.
    unsigned jobs;
};

// discard None takes the tool's default; jobs None every core. seeds is a count N (1 to N), the
// tool's "A-B", or any sequence of seeds.
Batch ReadBatch(py::handle discard, py::handle seeds, py::handle mutation, py::handle crossover,
                py::handle jobs);

}  // namespace pyarguments
