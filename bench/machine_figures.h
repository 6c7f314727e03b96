// What every benchmark prints beside its own figures: the processor time a process has used and
// the machine's load, which together say how far a figure taken on a shared machine can be trusted.
// Header-only: each benchmark is a program of its own.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// The processor time, user and system, of every thread of this process (RUSAGE_SELF) or of its
// ended children (RUSAGE_CHILDREN), in seconds.
inline double ProcessorSeconds(int who = RUSAGE_SELF) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The one-, five- and fifteen-minute load averages, as /proc/loadavg gives them.
inline std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// The processor time of the calling thread alone, in seconds.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// What the machine itself does to processor time when every core is busy: integer work that
// keeps a core's arithmetic units full (eight independent chains of additions) and touches no
// memory, so that its threads share nothing, on one thread and then on `cores` threads at once;
// the median over the threads of their processor time, over the one thread's. On a machine of its
// own it is 1.00; on a virtual machine whose cores are hyperthreads of physical cores that other
// work also uses, it is higher, and a ratio of processor time between all cores and one is only
// as good as this.
inline double AllCoreSlowdown(unsigned cores) {
    const auto work = [] {
        const double start = ThreadSeconds();
        std::uint64_t chains[8] = {};
        for (long step = 0; step < 100'000'000; ++step) {
            for (std::uint64_t& chain : chains) {
                chain += static_cast<std::uint64_t>(step);
                // Keeps the compiler from folding or vectorising the chains.
                asm volatile("" : "+r"(chain));
            }
        }
        return ThreadSeconds() - start;
    };
    const double alone = work();
    std::vector<double> each(cores);
    std::vector<std::thread> threads;
    for (unsigned core = 0; core < cores; ++core) {
        threads.emplace_back([&each, &work, core] { each[core] = work(); });
    }
    for (std::thread& thread : threads) thread.join();
    std::sort(each.begin(), each.end());
    return each[cores / 2] / alone;
}

}  // namespace bench
