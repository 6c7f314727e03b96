// The program's engine as a WebAssembly module (grelvian-engine.js and .wasm), built as the page
// builds it, for the test that it gives the desktop's numbers and the benchmark that times it
// under Node: one C function running experiments one after the other.
// Leans on the engine alone.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <span>

#include "engine/generation.h"
#include "engine/random.h"

extern "C" {

// For each of count seeds from firstSeed on (wrapping at 65536), SeedRandom and RunExperiment,
// the 60 means of experiment i written at means + 60 * i.
EMSCRIPTEN_KEEPALIVE void grelvian_engine_run(int firstSeed, int count, int discard, int mutation,
                                              int crossover, float* means) {
    for (int index = 0; index < count; ++index) {
        SeedRandom(static_cast<std::uint16_t>(firstSeed + index));
        RunExperiment(
            std::span<float, GENERATION_COUNT>(means + GENERATION_COUNT * index, GENERATION_COUNT),
            static_cast<std::int16_t>(discard), static_cast<std::int16_t>(mutation),
            static_cast<std::int16_t>(crossover));
    }
}

}  // extern "C"
