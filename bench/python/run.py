#!/usr/bin/env python3
"""grelvian.run against grelvian-compare on the same cores, for 100 settings x 1000 seeds.

Two pairs, both on every core: the means alone (the module's run() against the tool drawing a
heatmap, which needs nothing else), and the means with the counts of 1s (run(alleles=True)
against the tool writing its CSV, whose diversity column needs them). The tool runs from start to
exit; the module runs in this process, which imported it first, into numpy arrays. Each round
measures both sides back to back and takes their ratio, module over tool (the aim: at most 1.10);
the median and the spread (minimum-maximum) over the rounds are printed beside the load average.

    PYTHONPATH=build/python python3 bench/python/run.py [BUILD_DIR]     (default build)
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

import grelvian

ROUNDS = 7


def load_average():
    with open("/proc/loadavg") as figures:
        return " ".join(figures.read().split()[:3])


def seconds(work):
    start = time.perf_counter()
    work()
    return time.perf_counter() - start


def compare(tool, label, arguments, module_call, shown):
    ratios, tool_times, module_times = [], [], []
    for _ in range(ROUNDS):
        tool_time = seconds(lambda: subprocess.run(
            [tool, "--discard=0-99", "--seeds=1-1000", *arguments], stdout=subprocess.DEVNULL,
            check=True))
        module_time = seconds(module_call)
        tool_times.append(tool_time)
        module_times.append(module_time)
        ratios.append(module_time / tool_time)
    print(f"{label}\n  grelvian-compare {shown}: median {statistics.median(tool_times):.3f} s; "
          f"the module: median {statistics.median(module_times):.3f} s\n"
          f"  ratio module / tool: median {statistics.median(ratios):.3f} "
          f"({min(ratios):.3f}-{max(ratios):.3f}) over {ROUNDS} rounds (aim: at most 1.10)")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    tool = os.path.join(build, "grelvian-compare")
    print(f"cores: {len(os.sched_getaffinity(0))}; load average before: {load_average()}")
    with tempfile.TemporaryDirectory() as scratch:
        heatmap = os.path.join(scratch, "heatmap.svg")
        compare(tool, "means: 100 discards x 1000 seeds", [f"--heatmap={heatmap}"],
                lambda: grelvian.run(discard="0-99", seeds=1000), "--heatmap FILE.svg")
    compare(tool, "means and counts of 1s: 100 discards x 1000 seeds", ["--csv=-"],
            lambda: grelvian.run(discard="0-99", seeds=1000, alleles=True), "--csv -")
    print(f"load average after: {load_average()}")


if __name__ == "__main__":
    main()
