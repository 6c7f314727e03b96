// Each Python value is turned into the text the tool's option row reads: a whole number as its
// digits, a list of them joined with commas, a str as it stands where the tool takes a list. What
// the row refuses is refused in the tool's words, the Python value shown as repr shows it.
#include "python/arguments.h"

#include <optional>
#include <string>
#include <string_view>

#include "tools/charts/chart_settings.h"
#include "tools/common/command_line.h"
#include "tools/compare/compare_options.h"
#include "tools/compare/run_settings.h"
#include "tools/series/series_options.h"

namespace pyarguments {

namespace {

std::string Shown(py::handle value) { return py::repr(value).cast<std::string>(); }

const tools::Option& Row(const std::vector<tools::Option>& table, std::string_view name) {
    for (const tools::Option& option : table) {
        if (option.name == name) return option;
    }
    throw std::logic_error("no option " + std::string(name));
}

[[noreturn]] void Refuse(PyObject* type, std::string_view name, std::string_view accepts,
                         py::handle value) {
    PyErr_SetString(type, tools::Refusal(name, accepts, Shown(value)).c_str());
    throw py::error_already_set();
}

// A Python int or anything that stands for one (numpy's integers, an array of no dimensions), but
// not a bool, which is an int to Python and never what a student means by a percentage.
std::optional<py::int_> WholeNumber(py::handle value) {
    if (PyBool_Check(value.ptr()) || !PyIndex_Check(value.ptr())) return std::nullopt;
    PyObject* number = PyNumber_Index(value.ptr());
    if (!number) {
        PyErr_Clear();
        return std::nullopt;
    }
    return py::reinterpret_steal<py::int_>(number);
}

std::string Digits(const py::int_& number) { return py::repr(number).cast<std::string>(); }

// Hands the text to the row; refuses the Python value when the row does not accept it.
void Apply(const tools::Option& row, const std::string& text, py::handle value) {
    if (!row.apply(text)) Refuse(PyExc_ValueError, row.name, row.accepts, value);
}

void ApplyWholeNumber(const tools::Option& row, py::handle value) {
    const auto number = WholeNumber(value);
    if (!number) Refuse(PyExc_TypeError, row.name, row.accepts, value);
    Apply(row, Digits(*number), value);
}

// A list row: a str in the tool's own list syntax, a sequence of whole numbers, or one.
void ApplyList(const tools::Option& row, py::handle value) {
    if (py::isinstance<py::str>(value)) return Apply(row, value.cast<std::string>(), value);
    if (!py::isinstance<py::iterable>(value)) return ApplyWholeNumber(row, value);
    std::string text;
    for (py::handle item : value) {
        const auto number = WholeNumber(item);
        if (!number) Refuse(PyExc_TypeError, row.name, row.accepts, value);
        if (!text.empty()) text += ',';
        text += Digits(*number);
    }
    Apply(row, text, value);
}

constexpr std::string_view SEED_SEQUENCE = "whole numbers from 0 to 65535";

std::vector<std::uint16_t> ReadSeeds(const tools::Option& row, CompareOptions& options,
                                     py::handle value) {
    if (py::isinstance<py::str>(value) || !py::isinstance<py::iterable>(value)) {
        if (py::isinstance<py::str>(value)) {
            Apply(row, value.cast<std::string>(), value);
        } else {
            ApplyWholeNumber(row, value);
        }
        return SeedsOf(options);
    }
    std::vector<std::uint16_t> seeds;
    for (py::handle item : value) {
        const auto seed = WholeNumber(item);
        if (!seed) Refuse(PyExc_TypeError, row.name, SEED_SEQUENCE, value);
        if (*seed < py::int_(0) || *seed > py::int_(65535))
            Refuse(PyExc_ValueError, row.name, SEED_SEQUENCE, value);
        seeds.push_back(seed->cast<std::uint16_t>());
    }
    if (seeds.empty()) Refuse(PyExc_ValueError, row.name, SEED_SEQUENCE, value);
    return seeds;
}

}  // namespace

SingleRun ReadSingleRun(py::handle seed, py::handle discard, py::handle mutation,
                        py::handle crossover) {
    SeriesOptions options;
    const std::vector<tools::Option> table = SeriesOptionTable(options);
    ApplyWholeNumber(Row(table, "seed"), seed);
    ApplyWholeNumber(Row(table, "discard"), discard);
    ApplyWholeNumber(Row(table, "mutation"), mutation);
    ApplyWholeNumber(Row(table, "crossover"), crossover);
    return {*options.seed, options.discard, options.mutationPercent, options.crossoverPercent};
}

Batch ReadBatch(py::handle discard, py::handle seeds, py::handle mutation, py::handle crossover,
                py::handle jobs) {
    CompareOptions options;
    const std::vector<tools::Option> table = CompareOptionTable(options);
    if (!discard.is_none()) ApplyList(Row(table, "discard"), discard);
    ApplyList(Row(table, "mutation"), mutation);
    ApplyList(Row(table, "crossover"), crossover);
    if (!jobs.is_none()) ApplyWholeNumber(Row(table, "jobs"), jobs);
    Batch batch;
    batch.seeds = ReadSeeds(Row(table, "seeds"), options, seeds);
    if (const std::string error = SettleSettings(options); !error.empty())
        throw py::value_error(error);
    batch.settings = SettingsOf(options);
    batch.varied = ParameterName(VariedParameter(options));
    batch.jobs = options.jobs;
    return batch;
}

}  // namespace pyarguments
