// web-reference-ones SEED DISCARD [MUTATION CROSSOVER]: how many of the 100 individuals of each
// generation of one run carry a 1 at each gene position, from the desktop's batch engine, as JSON
// (60 arrays of 16 counts, gene 0 first). The browser tests hold the page's population view
// against it: an engine of its own, not the program's engine that the page replays the run with.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/batch/batch_engine.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: web-reference-ones SEED DISCARD [MUTATION CROSSOVER]\n");
        return 2;
    }
    const auto number = [&](int index) { return std::atoi(argv[index]); };
    const batch::Experiment experiment{static_cast<std::uint16_t>(number(1)),
                                       static_cast<std::int16_t>(number(2)),
                                       static_cast<std::int16_t>(argc == 5 ? number(3) : 2),
                                       static_cast<std::int16_t>(argc == 5 ? number(4) : 100)};
    std::vector<batch::ExperimentResult> results(1);
    batch::BatchOptions options;
    options.jobs = 1;
    options.wantOnes = true;
    batch::RunBatch({&experiment, 1}, results, options);
    std::printf("[");
    for (std::size_t generation = 0; generation < results[0].ones.size(); ++generation) {
        std::printf(generation == 0 ? "[" : ",[");
        for (std::size_t gene = 0; gene < 16; ++gene)
            std::printf(gene == 0 ? "%d" : ",%d", results[0].ones[generation][gene]);
        std::printf("]");
    }
    std::printf("]\n");
    return 0;
}
