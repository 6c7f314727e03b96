// The arrays are made before the engine starts and filled by the engine's workers, through raw
// pointers: numpy's buffers need no GIL. Summaries of arrays at hand rebuild the
// engine's records of one setting at a time, so that they are summarised by the very code that
// summarises a run.
#include "python/batch_runs.h"

#include <algorithm>
#include <cstring>

#include "python/released_run.h"
#include "tools/charts/csv_table.h"
#include "tools/charts/summary.h"
#include "tools/compare/experiment_slices.h"
#include "tools/compare/run_settings.h"

namespace pybatch {

namespace {

using Sizes = std::vector<py::ssize_t>;

py::object DataFrame(const std::vector<SettingSummary>& summaries) {
    py::object pandas;
    try {
        pandas = py::module_::import("pandas");
    } catch (py::error_already_set& error) {
        if (!error.matches(PyExc_ImportError)) throw;
        PyErr_SetString(PyExc_ImportError,
                        "a summary is a pandas DataFrame, and pandas is not installed (on Debian: "
                        "apt install python3-pandas)");
        throw py::error_already_set();
    }
    const auto rows = static_cast<py::ssize_t>(summaries.size() * GENERATIONS);
    // The tool's columns, the diversity among them when the summaries hold the counts of 1s.
    const bool withOnes = !summaries.empty() && summaries.front().hasOnes;
    py::dict columns;
    for (const CsvColumn& column : MeansColumns()) {
        if (column.needsOnes && !withOnes) continue;
        const auto fill = [&](auto* values) {
            std::size_t row = 0;
            for (const SettingSummary& summary : summaries) {
                for (int generation = 0; generation < GENERATIONS; ++generation)
                    values[row++] = static_cast<std::remove_pointer_t<decltype(values)>>(
                        column.value(summary, generation));
            }
        };
        const py::str name(column.name.data(), column.name.size());
        if (column.kind == CsvColumn::Kind::WHOLE) {
            py::array_t<std::int64_t> values(rows);
            fill(values.mutable_data());
            columns[name] = values;
        } else {
            py::array_t<double> values(rows);
            fill(values.mutable_data());
            columns[name] = values;
        }
    }
    return pandas.attr("DataFrame")(columns);
}

}  // namespace

Runs Run(pyarguments::Batch batch, bool alleles) {
    const auto settings = static_cast<py::ssize_t>(batch.settings.size());
    const auto seeds = static_cast<py::ssize_t>(batch.seeds.size());
    Runs runs{std::move(batch), py::array_t<double>(Sizes{settings, seeds, GENERATIONS}),
              py::none(), py::none()};
    double* means = runs.means.mutable_data();
    std::uint8_t* ones = nullptr;
    double* diversity = nullptr;
    if (alleles) {
        py::array_t<std::uint8_t> counts(Sizes{settings, seeds, GENERATIONS, GENE_POSITIONS});
        py::array_t<double> differing(Sizes{settings, seeds, GENERATIONS});
        ones = counts.mutable_data();
        diversity = differing.mutable_data();
        runs.alleles = counts;
        runs.diversity = differing;
    }
    const pyarguments::Batch& ran = runs.batch;
    pyrun::RunWithoutGil([&](const std::atomic<bool>& stop) {
        batch::BatchOptions options;
        options.jobs = ran.jobs;
        options.wantOnes = alleles;
        options.stop = &stop;
        // Each worker copies the records it filled, while the others go on; the slices follow
        // the arrays' order: setting, then seed.
        RunInSlices(ran.settings, ran.seeds, options,
                    [&](const Slice& slice, std::size_t from, std::size_t to) {
                        const std::size_t offset = slice.firstSetting * ran.seeds.size();
                        for (std::size_t index = from; index < to; ++index) {
                            const batch::ExperimentResult& result = slice.results[index];
                            const std::size_t row = (offset + index) * GENERATIONS;
                            std::copy(result.means.begin(), result.means.end(), means + row);
                            if (!ones) continue;
                            std::memcpy(ones + row * GENE_POSITIONS, result.ones.data(),
                                        sizeof result.ones);
                            for (std::size_t g = 0; g < GENERATIONS; ++g) {
                                diversity[row + g] = static_cast<double>(DiversityNumerator(
                                                         result.ones[g], POPULATION)) /
                                                     (POPULATION * (POPULATION - 1));
                            }
                        }
                    });
    });
    return runs;
}

py::object SummaryOf(const Runs& runs) {
    const std::size_t seeds = runs.batch.seeds.size();
    const double* means = runs.means.data();
    const std::uint8_t* ones =
        runs.alleles.is_none() ? nullptr : runs.alleles.cast<py::array_t<std::uint8_t>>().data();
    std::vector<SettingSummary> summaries;
    {
        const py::gil_scoped_release released;
        std::vector<batch::ExperimentResult> perSeed(seeds);
        for (std::size_t setting = 0; setting < runs.batch.settings.size(); ++setting) {
            for (std::size_t seed = 0; seed < seeds; ++seed) {
                const std::size_t index = setting * seeds + seed;
                // The means are the engine's single-precision values, widened exactly.
                std::copy_n(means + index * GENERATIONS, GENERATIONS, perSeed[seed].means.begin());
                if (ones)
                    std::memcpy(perSeed[seed].ones.data(),
                                ones + index * GENERATIONS * GENE_POSITIONS,
                                sizeof perSeed[seed].ones);
            }
            summaries.push_back(Summarise(runs.batch.settings[setting], perSeed, ones != nullptr));
        }
    }
    return DataFrame(summaries);
}

py::object Summary(const pyarguments::Batch& batch) {
    std::optional<std::vector<SettingSummary>> summaries;
    pyrun::RunWithoutGil([&](const std::atomic<bool>& stop) {
        // With the counts of 1s, as the tool's CSV has them, for its diversity column.
        summaries = RunSummaries(batch.settings, batch.seeds, true, batch.jobs, &stop, {});
    });
    return DataFrame(*summaries);
}

}  // namespace pybatch
