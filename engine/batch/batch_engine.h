// Many experiments at once, on every core: for each (seed, discard, mutation, crossover) the same
// 60 means that SeedRandom followed by RunExperiment give, bit for bit, and on request how many
// individuals carry a 1 at each gene position in every generation.
// Leans on the standard library and the operating system's threads only. Keeps no global state and
// shares nothing with the program's engine, so any number of batches may run side by side.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace batch {

struct Experiment {
    std::uint16_t seed;
    std::int16_t discard;  // 0 to 99
    std::int16_t mutation;
    std::int16_t crossover;
};

struct ExperimentResult {
    std::array<float, 60> means;  // bit-equal to RunExperiment's series
    // ones[g][p]: how many of the 100 individuals of generation g, as evaluated, carry a 1 at gene
    // position p.
    std::array<std::array<std::uint8_t, 16>, 60> ones;
};

// Which implementation of an experiment runs: the one using the processor's vector unit when it
// has one (AVX2 on x86-64, 128-bit SIMD in a WebAssembly build made with it), or the portable one
// that runs everywhere. All give the same results.
enum class Path { Automatic, Portable, Vector };

struct BatchOptions {
    // Threads; 0: every core the process may use. One job runs on the calling thread, the only
    // one a WebAssembly build without threads has.
    unsigned jobs = 0;
    Path path = Path::Automatic;
    bool wantOnes = false;  // ones filled only when asked (costs time)
    // Called from the calling thread only, a few times a second at most, and once at the end of a
    // run that completes.
    std::function<void(std::size_t done, std::size_t total)> progress;
    // Checked often; once it is set, RunBatch returns false soon.
    const std::atomic<bool>* stop = nullptr;
    // Called on a worker thread as soon as the results of experiments [first, end) are filled,
    // so that a caller can work on them there, while other experiments still run: each
    // experiment once in a complete run, and from several threads at once.
    std::function<void(std::size_t first, std::size_t end)> finished;
    // 0: one result per experiment. Otherwise results may be fewer than the experiments, a whole
    // number of groups of this many: experiment i's result goes to results[i % results.size()],
    // and no experiment starts before finished has returned for every experiment of the group
    // that used its record before. A caller done with a group's records once finished has
    // returned for all of them (such as a setting's seeds, summarised by the worker that finishes
    // the last) runs any number of experiments through that many records, without a pause
    // between one pass over them and the next.
    std::size_t reuseGroup = 0;
};

// Runs every experiment into the result of the same index (or, reusing results, of the index
// modulo their number). Returns true when every result is filled, false when the stop flag ended
// the run early (the results are then partly filled). Throws std::invalid_argument when results
// and experiments differ in size (or, reusing results, are not a whole number of groups, or
// none), a discard lies
// outside 0 to 99, or Path::Vector is asked for on a CPU without the vector unit.
bool RunBatch(std::span<const Experiment> experiments, std::span<ExperimentResult> results,
              const BatchOptions& options);

// Whether this CPU can run Path::Vector.
bool VectorPathAvailable();

// The cores this process may run on: the default for BatchOptions::jobs.
unsigned AvailableCores();

}  // namespace batch
