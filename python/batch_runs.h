// The module's many-experiment calls: every setting over every seed on the batch engine, kept as
// numpy arrays, and grelvian-compare's summary of them as a pandas DataFrame in the layout of its
// CSV. Leans on the tool's slices, summaries and CSV columns, and on released_run.h to run without
// the GIL; pandas is imported only when a summary is asked for.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <optional>
#include <vector>

#include "python/arguments.h"

namespace pybatch {

namespace py = pybind11;

// The results of run(): what ran and what came out, seed by seed.
struct Runs {
    pyarguments::Batch batch;
    // (settings, seeds, 60): each generation's mean fitness.
    py::array_t<double> means;
    // (settings, seeds, 60, 16): how many of the 100 individuals carry a 1 at each gene position,
    // and (settings, seeds, 60): the expected number of genes in which two distinct individuals
    // differ; None unless the counts were asked for.
    py::object alleles;
    py::object diversity;
};

Runs Run(pyarguments::Batch batch, bool alleles);

// The summaries of runs that are at hand, and of a batch run for them alone (which keeps no
// per-seed results, so it takes little memory however many seeds it runs).
py::object SummaryOf(const Runs& runs);
py::object Summary(const pyarguments::Batch& batch);

}  // namespace pybatch
