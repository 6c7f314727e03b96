#!/usr/bin/env bash
# Sets up what the program needs, builds it (Release, without tests or benchmarks), says where its
# man pages are and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DGRELVIAN_TESTS=OFF -DGRELVIAN_BENCH=OFF >/dev/null
cmake --build build-release -j "$(nproc)"
pages="$(pwd)/build-release/packaging/man"
echo "run.sh: the manual: man -l $pages/grelvian.1 (grelvian-series.1 and grelvian-compare.1 beside it)"
exec build-release/grelvian "$@"
