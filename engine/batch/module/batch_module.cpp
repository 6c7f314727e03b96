// The batch engine as a WebAssembly module (grelvian-batch.js and grelvian-batch.wasm), for Web
// Workers and Node: plain C functions over the engine's own records in the module's memory, which
// the caller fills and reads through the HEAP views after _malloc. Each instance runs on its own
// thread; a page runs one per worker and shares the experiments out in chunks.
// Leans on batch_engine.h. Checks every experiment before running any, since the module is built
// without exception handling and an exception would end it.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/batch/batch_engine.h"

static_assert(sizeof(batch::Experiment) == 8 && offsetof(batch::Experiment, discard) == 2 &&
                  offsetof(batch::Experiment, mutation) == 4 &&
                  offsetof(batch::Experiment, crossover) == 6,
              "the module's callers lay the experiments out as four 16-bit fields");
static_assert(sizeof(batch::ExperimentResult) == 60 * 4 + 60 * 16 &&
                  offsetof(batch::ExperimentResult, ones) == 60 * 4,
              "the module's callers read 60 floats and then 60 x 16 counts");

extern "C" {

// The sizes in bytes of one experiment (seed, discard, mutation, crossover: 16 bits each) and of
// one result (60 means as 32-bit floats, then 60 generations of 16 counts of 8 bits).
EMSCRIPTEN_KEEPALIVE std::size_t grelvian_batch_experiment_size() {
    return sizeof(batch::Experiment);
}
EMSCRIPTEN_KEEPALIVE std::size_t grelvian_batch_result_size() {
    return sizeof(batch::ExperimentResult);
}

// 1 when this module has the 128-bit vector primitives, which it then uses unless told otherwise.
EMSCRIPTEN_KEEPALIVE int grelvian_batch_vector_path() { return batch::VectorPathAvailable(); }

// Runs count experiments into count results on the calling thread; the counts of 1s are filled
// when wantOnes is non-zero. path: 0 the fastest there is, 1 the portable primitives, 2 the
// vector ones. Returns 1 when every result is filled, 0 when nothing ran because an experiment's
// discard lies outside 0 to 99 or the path asked for is missing.
EMSCRIPTEN_KEEPALIVE int grelvian_batch_run(const batch::Experiment* experiments, std::size_t count,
                                            batch::ExperimentResult* results, int wantOnes,
                                            int path) {
    const std::span<const batch::Experiment> all(experiments, count);
    for (const batch::Experiment& experiment : all) {
        if (experiment.discard < 0 || experiment.discard > 99) return 0;
    }
    if (path < 0 || path > 2 || (path == 2 && !batch::VectorPathAvailable())) return 0;
    batch::BatchOptions options;
    options.jobs = 1;
    options.wantOnes = wantOnes != 0;
    options.path = path == 1   ? batch::Path::Portable
                   : path == 2 ? batch::Path::Vector
                               : batch::Path::Automatic;
    return batch::RunBatch(all, std::span(results, count), options) ? 1 : 0;
}

}  // extern "C"
