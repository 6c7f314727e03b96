// How the benchmarks turn rounds into figures: a figure is a ratio taken within each round (both
// sides measured back to back, so that a change in the machine's load touches both), printed as
// the minimum, median and maximum over the rounds; and the pinning of a one-core figure to one
// core, which the processes it starts inherit.
// Header-only: each benchmark is a program of its own.
#pragma once

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median =
        values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {values.front(), median, values.back()};
}

// "0.021 (0.020-0.023)": the median, then the minimum and maximum.
inline std::string Describe(const Spread& spread, const char* format = "%.3f") {
    char median[32], low[32], high[32];
    std::snprintf(median, sizeof median, format, spread.median);
    std::snprintf(low, sizeof low, format, spread.min);
    std::snprintf(high, sizeof high, format, spread.max);
    return std::string(median) + " (" + low + "-" + high + ")";
}

// Pins this process, and so whatever it starts meanwhile, to the core it runs on now (where the
// scheduler found room), for as long as it lives, then lets it run anywhere it could before.
class PinnedToOneCore {
public:
    PinnedToOneCore() {
        restorable = sched_getaffinity(0, sizeof before, &before) == 0;
        const int cpu = sched_getcpu();
        if (cpu < 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0) core = cpu;
    }
    ~PinnedToOneCore() {
        if (restorable) sched_setaffinity(0, sizeof before, &before);
    }
    PinnedToOneCore(const PinnedToOneCore&) = delete;
    PinnedToOneCore& operator=(const PinnedToOneCore&) = delete;

    // The core, -1 when pinning failed.
    int Core() const { return core; }

private:
    cpu_set_t before{};
    bool restorable = false;
    int core = -1;
};

}  // namespace bench
