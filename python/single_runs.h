// The module's one-experiment calls, on the program's own engine, as grelvian-series runs it: the
// 60 means, and the genomes of every generation. The engine's state is global and unguarded, so
// these hold the GIL throughout, which lets one Python thread at a time in (a run takes well under
// a millisecond).
#pragma once

#include <pybind11/numpy.h>

#include "python/arguments.h"

namespace pysingle {

namespace py = pybind11;

// (60,): each generation's mean fitness, generation 0 first.
py::array_t<double> Series(const pyarguments::SingleRun& run);
// (60, 100): each generation's genomes as evaluated, in the order they were bred; gene j is bit j.
py::array_t<std::uint16_t> Population(const pyarguments::SingleRun& run);

}  // namespace pysingle
