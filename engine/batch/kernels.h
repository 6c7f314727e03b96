// The implementations of one experiment that RunBatch chooses between, and what they share: the
// generator's constants and the arithmetic of the mean.
// Leans on batch_engine.h for the records. Knows nothing of threads: each call runs one experiment
// on the calling thread, using only its arguments and the workspace it is given.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/batch/batch_engine.h"

namespace batch::detail {

constexpr int GENES = 16;
constexpr int INDIVIDUALS = 100;
constexpr int GENERATIONS = 60;

constexpr std::uint32_t MULTIPLIER = 214013u;
constexpr std::uint32_t INCREMENT = 2531011u;
constexpr std::uint32_t VALUE_LIMIT = 32767;  // the dividend of every rejection limit

// Scratch memory a kernel keeps between experiments, one per thread, so that a batch allocates
// only when it starts.
struct Workspace {
    std::vector<std::uint16_t> values;
};

using Kernel = void (*)(const Experiment& experiment, ExperimentResult& result, bool wantOnes,
                        Workspace& workspace);

void RunPortable(const Experiment& experiment, ExperimentResult& result, bool wantOnes,
                 Workspace& workspace);

// The mean fitness of a generation from the sum of its genomes. The program sums the fitness
// values (genome / 65536) in long double and multiplies by the single-precision 0.01; the sum is
// below 2^23 / 2^16 and 0.01f has 24 significant bits, so both the sum and the product are exact
// in double as well, and the one rounding, to float, is the same.
inline float MeanOf(std::uint32_t genomeSum) {
    return static_cast<float>(static_cast<double>(genomeSum) / 65536.0 *
                              static_cast<double>(0.01f));
}

}  // namespace batch::detail
