// The Python module grelvian: its functions, the Runs class and the words help() shows.
// Leans on arguments.h for reading what Python passes, single_runs.h and batch_runs.h for the
// work. Holds no state of its own.
#include <pybind11/pybind11.h>

#include "grelvian_version.h"
#include "python/arguments.h"
#include "python/batch_runs.h"
#include "python/single_runs.h"

namespace py = pybind11;

namespace {

// The raw string reaches help() with its line breaks as typed. The counts in this and the
// following texts (60 generations, 100 individuals, 16 genes) are written by hand, so a change of
// the engine's constants has to be repeated here.
constexpr const char* MODULE_TEXT = R"(The Grelvian genetic algorithm, for notebooks.

An experiment breeds 100 individuals of 16 binary genes for 60 generations.
Each generation, the individuals are ranked by fitness (the genome read as a
16-bit number, divided by 65536); the lowest `discard` percent never become
parents; each child takes its first 8 genes from one parent and, with a
`crossover` percent chance, its last 8 from a second one; then each gene flips
with a `mutation` percent chance. A seed (0 to 65535) fixes every draw, so an
experiment is repeated exactly, here as in the Grelvian window, grelvian-series
and grelvian-compare.

    series(seed, discard)       the 60 mean fitnesses of one experiment
    population(seed, discard)   its 60 x 100 genomes
    run(discard=[0, 30, 60])    many settings over many seeds, on every core
    summary(discard=[0, 30])    their mean and percentiles as a pandas DataFrame

Ctrl+C (the notebook's Interrupt) stops a long run.)";

// The first line stands in for the signature pybind11 would have generated. Nothing ties its
// defaults to the py::arg values in the module body, so the two are changed together.
constexpr const char* SERIES_TEXT = R"(series(seed, discard, mutation=2, crossover=100)

The mean fitness of each generation of one experiment.

seed: 0 to 65535; discard: 0 to 99 percent; mutation and crossover: 0 to 100
percent (defaults 2 and 100, as in the Grelvian window).

Returns a float64 array of 60 values, generation 0 (the random start) first:
the very numbers grelvian-series prints.

>>> grelvian.series(1, 30)[:3])";

constexpr const char* POPULATION_TEXT = R"(population(seed, discard, mutation=2, crossover=100)

The genomes of every generation of one experiment.

Takes what series() takes. Returns a (60, 100) uint16 array: row g holds the
100 genomes of generation g as they were evaluated, in the order they were
bred (generation 0 as drawn at random). Gene j of a genome is its bit j, so
`(genomes >> j) & 1` gives gene j, and a genome's fitness is genome / 65536.
np.sort(genomes, axis=1) puts each generation in the order of its ranking.)";

// The defaults shown as None are not settled in this file: ReadBatch leaves the option row of a
// None discard or jobs untouched, and the tool's own default stands. The other defaults are real
// values, given again at the binding of run.
constexpr const char* RUN_TEXT =
    R"(run(discard=None, seeds=range(1, 1001), mutation=2, crossover=100, jobs=None,
    alleles=False)

Runs many experiments on every core.

discard, mutation and crossover each take one value or several: a list, a
range, a numpy array, or a str as grelvian-compare takes it ("0-99:10",
"0,30,60"). Only one of them may hold several values; each value makes one
setting. discard defaults to 0, 30, 60 and 90 (30 when another one varies).
seeds: N for seeds 1 to N, "A-B", or any sequence of seeds (default 1 to 1000).
jobs: how many experiments run side by side (default: every core).
alleles: also count the 1s at each gene position, and from them each
generation's diversity (takes more time and memory).

Returns a Runs object: its `means` is a float64 array of shape
(settings, seeds, 60), and its summary() the table grelvian-compare --csv
writes (with its diversity column when alleles were counted). Ctrl+C stops the
run and raises KeyboardInterrupt.

>>> runs = grelvian.run(discard=[0, 30, 60, 90])
>>> runs.means.mean(axis=1)   # each setting's mean fitness per generation)";

constexpr const char* SUMMARY_TEXT =
    R"(summary(discard=None, seeds=range(1, 1001), mutation=2, crossover=100,
        jobs=None)

The summary grelvian-compare --csv writes, as a pandas DataFrame.

Takes what run() takes but alleles, and keeps no per-seed results, so it needs
little memory for any number of seeds. One row per setting and generation, with
the columns of the tool's CSV: discard, mutation, crossover, generation, seeds,
then the mean fitness over the seeds and its 10th, 50th and 90th percentiles
(p10, p50, p90; linear between the two nearest ranks, as spreadsheets do), and
the diversity: the expected number of genes in which two distinct individuals
of a generation differ, the mean over the seeds. Needs pandas.)";

// The promise of read-only arrays is kept by Frozen, which each of the three array properties goes
// through.
constexpr const char* RUNS_TEXT = R"(The results of run(), seed by seed.

means: (settings, seeds, 60) float64, each experiment's mean fitness per
generation. alleles: (settings, seeds, 60, 16) uint8, how many of the 100
individuals of each generation carry a 1 at each gene position, and diversity:
(settings, seeds, 60) float64, the expected number of genes in which two
distinct individuals of each generation differ; both None unless
run(alleles=True). discard, mutation, crossover: the value of each setting.
seeds: the seeds, in the order of the second axis. varied: the name of the
parameter that takes several values. The arrays are read-only: copy one to
change it.)";

// Both run and summary read their arguments here, so they accept the same values and refuse the
// rest in the same words. A refusal is raised as a Python exception before any experiment starts.
pyarguments::Batch ReadBatch(py::handle discard, py::handle seeds, py::handle mutation,
                             py::handle crossover, py::handle jobs) {
    return pyarguments::ReadBatch(discard, seeds, mutation, crossover, jobs);
}

// A read-only view, so that a summary of the arrays always describes what ran.
py::object Frozen(py::object array) {
    // None, which alleles and diversity hold when the counts were not asked for, has no flags and
    // passes through. The flag is set on the array that Runs itself holds, not on a copy, so the
    // first access freezes it for good and later ones change nothing.
    if (!array.is_none()) array.attr("flags").attr("writeable") = false;
    return array;
}

// The member pointer picks the parameter, so one function serves three properties. The result has
// one entry per setting, in the order of the arrays' first axis: after run(discard=[0, 30, 60]),
// discard gives 0, 30, 60 and mutation gives 2, 2, 2. Each call builds a new array, so writing to
// it leaves the Runs as it was.
py::array_t<std::int64_t> SettingValues(const pybatch::Runs& runs,
                                        std::int16_t batch::Experiment::*field) {
    py::array_t<std::int64_t> values(static_cast<py::ssize_t>(runs.batch.settings.size()));
    for (std::size_t index = 0; index < runs.batch.settings.size(); ++index)
        values.mutable_data()[index] = runs.batch.settings[index].*field;
    return values;
}

// The repr names the varied parameter and lists only its values, as the others are the same in
// every setting. run(discard=[0, 30]) with the default seeds shows as <grelvian.Runs discard [0,
// 30], 1000 seeds>.
std::string RunsText(const pybatch::Runs& runs) {
    std::string values;
    for (const batch::Experiment& setting : runs.batch.settings) {
        // As a string_view the name is compared by its characters; comparing the const char*
        // itself would compare addresses.
        const std::string_view varied = runs.batch.varied;
        const int value = varied == "mutation"    ? setting.mutation
                          : varied == "crossover" ? setting.crossover
                                                  : setting.discard;
        // The separator goes in front of each value but the first, so none is left over at the
        // end.
        values += (values.empty() ? "" : ", ") + std::to_string(value);
    }
    return "<grelvian.Runs " + std::string(runs.batch.varied) + " [" + values + "], " +
           std::to_string(runs.batch.seeds.size()) + " seeds" +
           (runs.alleles.is_none() ? "" : ", with alleles") + ">";
}

}  // namespace

// The body runs when Python imports the module. The name given here has to be the one the
// extension file is imported under, or the import fails.
PYBIND11_MODULE(grelvian, module) {
    // pybind11's signatures would name its own types ("handle"); each text opens with the
    // signature a student calls instead (the type stub gives editors the types).
    py::options options;
    // Holds for functions bound after this line while options is alive, so it has to stay above
    // the first def.
    options.disable_function_signatures();
    module.doc() = MODULE_TEXT;
    module.attr("__version__") = GRELVIAN_VERSION;

    // The functions take plain handles, so a default goes through the same reading and checking as
    // a value the caller passes. py::arg keeps its own reference to the object, which therefore
    // outlives these locals.
    const py::object two = py::int_(2);
    const py::object hundred = py::int_(100);
    // The end of a range is left out, so this is seeds 1 to 1000. A range cannot be changed, so
    // one object can serve every call.
    const py::object firstThousand = py::module_::import("builtins").attr("range")(1, 1001);

    module.def(
        "series",
        [](py::handle seed, py::handle discard, py::handle mutation, py::handle crossover) {
            // ReadSingleRun turns the Python values into four plain integers, or raises, before
            // the experiment is begun.
            return pysingle::Series(pyarguments::ReadSingleRun(seed, discard, mutation, crossover));
        },
        py::arg("seed"), py::arg("discard"), py::arg("mutation") = two,
        py::arg("crossover") = hundred, SERIES_TEXT);
    module.def(
        "population",
        [](py::handle seed, py::handle discard, py::handle mutation, py::handle crossover) {
            // The same reading as for series, so equal arguments describe the same experiment in
            // both calls.
            return pysingle::Population(
                pyarguments::ReadSingleRun(seed, discard, mutation, crossover));
        },
        py::arg("seed"), py::arg("discard"), py::arg("mutation") = two,
        py::arg("crossover") = hundred, POPULATION_TEXT);

    // No constructor is bound, so Python code gets a Runs only from run(). The array properties
    // hand out the stored arrays without copying them, and an array stays valid after its Runs is
    // gone, because it is counted by reference.
    py::class_<pybatch::Runs>(module, "Runs", RUNS_TEXT)
        .def_property_readonly("means",
                               [](const pybatch::Runs& runs) { return Frozen(runs.means); })
        .def_property_readonly("alleles",
                               [](const pybatch::Runs& runs) { return Frozen(runs.alleles); })
        .def_property_readonly("diversity",
                               [](const pybatch::Runs& runs) { return Frozen(runs.diversity); })
        .def_property_readonly("discard",
                               [](const pybatch::Runs& runs) {
                                   return SettingValues(runs, &batch::Experiment::discard);
                               })
        .def_property_readonly("mutation",
                               [](const pybatch::Runs& runs) {
                                   return SettingValues(runs, &batch::Experiment::mutation);
                               })
        .def_property_readonly("crossover",
                               [](const pybatch::Runs& runs) {
                                   return SettingValues(runs, &batch::Experiment::crossover);
                               })
        .def_property_readonly(
            "seeds",
            [](const pybatch::Runs& runs) {
                // The seeds are kept in a C++ vector, so each access copies them into a new array.
                // It is left writable, since changing it does not reach the Runs.
                py::array_t<std::uint16_t> seeds(static_cast<py::ssize_t>(runs.batch.seeds.size()));
                std::copy(runs.batch.seeds.begin(), runs.batch.seeds.end(), seeds.mutable_data());
                return seeds;
            })
        .def_property_readonly("varied",
                               [](const pybatch::Runs& runs) { return runs.batch.varied; })
        .def("summary", &pybatch::SummaryOf,
             "summary()\n\nThe summary grelvian-compare --csv writes of these runs, as a pandas "
             "DataFrame "
             "(see grelvian.summary).")
        .def("__repr__", &RunsText);

    // alleles is the one argument pybind11 converts itself, to a bool; the others arrive as they
    // were passed and are judged by ReadBatch.
    module.def(
        "run",
        [](py::handle discard, py::handle seeds, py::handle mutation, py::handle crossover,
           py::handle jobs, bool alleles) {
            // The arrays grow with settings times seeds. Four settings over 1000 seeds make 4000
            // experiments, whose means are 240,000 doubles; alleles adds as many again for the
            // diversity and 3,840,000 bytes of counts.
            return pybatch::Run(ReadBatch(discard, seeds, mutation, crossover, jobs), alleles);
        },
        py::arg("discard") = py::none(), py::arg("seeds") = firstThousand,
        py::arg("mutation") = two, py::arg("crossover") = hundred, py::arg("jobs") = py::none(),
        py::arg("alleles") = false, RUN_TEXT);
    module.def(
        "summary",
        [](py::handle discard, py::handle seeds, py::handle mutation, py::handle crossover,
           py::handle jobs) {
            // There is no alleles argument to pass: Summary always counts the 1s, so its table has
            // the diversity column, while the summary of a Runs has it only if the counts were
            // kept.
            return pybatch::Summary(ReadBatch(discard, seeds, mutation, crossover, jobs));
        },
        py::arg("discard") = py::none(), py::arg("seeds") = firstThousand,
        py::arg("mutation") = two, py::arg("crossover") = hundred, py::arg("jobs") = py::none(),
        SUMMARY_TEXT);
}
