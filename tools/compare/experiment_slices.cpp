// The slices of experiment_slices.h: one run of the engine over every experiment, its records in
// a ring of whole settings that the engine reuses as soon as the caller is done with them, so
// that no worker waits at the end of one slice for the others before the next starts. The ring's
// records are left uninitialised until the engine writes them, so that their pages are first
// touched by the workers, side by side, rather than cleared by this thread.
#include "tools/compare/experiment_slices.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

// Enough records that the workers go on while a finished setting is summarised, few enough that
// the ring stays in the processor's last cache: 8192 of 1200 bytes.
constexpr std::size_t RING_EXPERIMENTS = 8192;

// The ring's records, uninitialised, in memory of their own that the system is asked to back with
// huge pages where it offers them: the first touch of a page then costs one fault for 2 MiB
// rather than one for each 4 KiB, some 500 faults for the records of 3000 seeds, which take a
// few percent of a one-core run.
class RingRecords {
public:
    explicit RingRecords(std::size_t count) : count(count) {
        constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;
        const std::size_t bytes = std::max<std::size_t>(1, count * sizeof(batch::ExperimentResult));
        // A ring smaller than a huge page keeps small pages: a huge one would be cleared whole.
        const bool huge = bytes >= HUGE_PAGE;
        const std::size_t alignment = huge ? HUGE_PAGE : alignof(batch::ExperimentResult);
        const std::size_t whole = (bytes + alignment - 1) / alignment * alignment;
        memory.reset(std::aligned_alloc(alignment, whole));
        if (!memory) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        if (huge) madvise(memory.get(), whole, MADV_HUGEPAGE);  // a request: else small pages
#endif
    }

    // The records are plain data, which the allocation itself brings into being.
    std::span<batch::ExperimentResult> Records() const {
        return {static_cast<batch::ExperimentResult*>(memory.get()), count};
    }

private:
    struct Free {
        void operator()(void* block) const { std::free(block); }
    };
    std::size_t count;
    std::unique_ptr<void, Free> memory;
};

}  // namespace

bool RunInSlices(std::span<const batch::Experiment> settings, std::span<const std::uint16_t> seeds,
                 const batch::BatchOptions& options, const SliceFinished& finished) {
    const std::size_t count = seeds.size();
    // At least two settings, so that the next one runs while the last is summarised.
    const std::size_t perSlice =
        std::min(settings.size(), std::max<std::size_t>(2, RING_EXPERIMENTS / count));
    const std::size_t ring = perSlice * count;
    std::vector<batch::Experiment> experiments;
    experiments.reserve(settings.size() * count);
    for (const batch::Experiment& setting : settings) {
        for (const std::uint16_t seed : seeds) {
            experiments.push_back(setting);
            experiments.back().seed = seed;
        }
    }
    const RingRecords records(ring);
    const std::span<batch::ExperimentResult> results = records.Records();
    const std::span<const batch::Experiment> all(experiments);
    batch::BatchOptions ringOptions = options;
    ringOptions.reuseGroup = count;
    // A chunk that runs on past the ring's end goes to the caller as the two slices it lies in.
    ringOptions.finished = [&](std::size_t from, std::size_t to) {
        while (from < to) {
            const std::size_t pass = from / ring;
            const std::size_t passEnd = std::min(to, (pass + 1) * ring);
            const Slice slice{pass * perSlice, all.subspan(pass * ring), results};
            finished(slice, from - pass * ring, passEnd - pass * ring);
            from = passEnd;
        }
    };
    return batch::RunBatch(experiments, results, ringOptions);
}
