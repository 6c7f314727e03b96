// What every benchmark prints beside its own figures: the processor time a process has used and
// the machine's load, which together say how far a figure taken on a shared machine can be trusted.
// Header-only: each benchmark is a program of its own.
#pragma once

#include <sys/resource.h>

#include <fstream>
#include <string>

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

}  // namespace bench
