// What the page's script calls in the lesson's module, on the page's own thread: the replay of one
// run for the population view, into a record the script holds and frees, so that the module keeps
// no state of its own.
#include <emscripten/emscripten.h>

#include <memory>

#include "web/lesson/population_replay.h"

static_assert(offsetof(ReplayedRun, genomes) == 0,
              "population_view.js reads the genomes from the record's start");

extern "C" {

EMSCRIPTEN_KEEPALIVE ReplayedRun* lesson_replay_new() {
    return std::make_unique<ReplayedRun>().release();
}
EMSCRIPTEN_KEEPALIVE void lesson_replay_free(ReplayedRun* run) {
    std::unique_ptr<ReplayedRun> owned(run);
}
// Fills run: 60 x 100 genomes (uint16) from its start, then the 60 means (float).
EMSCRIPTEN_KEEPALIVE void lesson_replay(ReplayedRun* run, int seed, int discard, int mutation,
                                        int crossover) {
    ReplayRun(static_cast<std::uint16_t>(seed), static_cast<std::int16_t>(discard),
              static_cast<std::int16_t>(mutation), static_cast<std::int16_t>(crossover), *run);
}
EMSCRIPTEN_KEEPALIVE const float* lesson_replay_means(ReplayedRun* run) {
    return run->means.data();
}

}  // extern "C"
