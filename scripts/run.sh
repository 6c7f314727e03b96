#!/usr/bin/env bash
# Sets up what the program needs, builds it (Release, without tests or benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DGRELVIAN_TESTS=OFF -DGRELVIAN_BENCH=OFF >/dev/null
cmake --build build-release -j "$(nproc)"
exec build-release/grelvian "$@"
