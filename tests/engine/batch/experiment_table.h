// The experiments every check of the batch engine runs: each discard value, each with the extreme
// seeds and one more, and percentages taken in turn from a list that holds both ends, the
// program's own values, values between, and values beyond. Shared by the engine's tests and the
// reference that the WebAssembly module is compared with.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/batch/batch_engine.h"

namespace batch::test {

inline std::vector<Experiment> ExperimentTable() {
    std::vector<Experiment> table;
    const std::array<std::array<std::int16_t, 2>, 9> percentages{{{2, 100},
                                                                  {0, 100},
                                                                  {100, 0},
                                                                  {0, 0},
                                                                  {100, 100},
                                                                  {7, 60},
                                                                  {50, 1},
                                                                  {-3, 250},
                                                                  {130, -20}}};
    for (std::int16_t discard = 0; discard < 100; ++discard) {
        const std::array<std::uint16_t, 3> seeds{0, 65535,
                                                 static_cast<std::uint16_t>(1 + discard * 653)};
        for (std::size_t s = 0; s < seeds.size(); ++s) {
            for (std::size_t turn = 0; turn < 2; ++turn) {
                const auto& [mutation, crossover] =
                    percentages[(discard * 2 + s * 5 + turn * 4) % percentages.size()];
                table.push_back({seeds[s], discard, mutation, crossover});
            }
        }
    }
    return table;
}

}  // namespace batch::test
