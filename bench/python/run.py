#!/usr/bin/env python3
"""grelvian.run against grelvian-compare on the same cores, for 100 settings x 1000 seeds.

The tool runs the landscape from start to exit and writes its CSV (to a pipe that throws it away);
the module runs the same experiments into numpy arrays in this process, which imported it first.
Both use every core by default. Runs alternate, so that whatever else the machine does weighs on
both alike, and each figure is the fastest of a few, since other work only ever adds time. Prints
the ratio, module over tool (the aim: within 1.10), beside the load average.

    PYTHONPATH=build/python python3 bench/python/run.py [BUILD_DIR]     (default build)
"""
import os
import subprocess
import sys
import time

import grelvian

RUNS = 5


def load_average():
    with open("/proc/loadavg") as figures:
        return " ".join(figures.read().split()[:3])


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    tool = [os.path.join(build, "grelvian-compare"), "--discard=0-99", "--seeds=1-1000", "--csv=-"]
    print(f"cores: {len(os.sched_getaffinity(0))}; load average before: {load_average()}")
    tool_seconds, module_seconds = [], []
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run(tool, stdout=subprocess.DEVNULL, check=True)
        tool_seconds.append(time.perf_counter() - start)
        start = time.perf_counter()
        runs = grelvian.run(discard="0-99", seeds=1000)
        module_seconds.append(time.perf_counter() - start)
        assert runs.means.shape == (100, 1000, 60)
    tool_best, module_best = min(tool_seconds), min(module_seconds)
    print(f"grelvian-compare --discard 0-99 --seeds 1-1000 --csv: fastest {tool_best:.3f} s "
          f"of {RUNS}, end to end")
    print(f"grelvian.run(discard='0-99', seeds=1000):            fastest {module_best:.3f} s "
          f"of {RUNS}")
    print(f"ratio module / tool: {module_best / tool_best:.3f} (aim: at most 1.10)")
    print(f"load average after: {load_average()}")


if __name__ == "__main__":
    main()
