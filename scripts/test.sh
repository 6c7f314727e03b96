#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: the plain build and the checks of its desktop
# package, then the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer, then the
# picture and session fuzzers for a minute each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs=$(nproc)
scripts/check-format.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")
scripts/check-package.sh build

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DGRELVIAN_SANITIZE=ON -DGRELVIAN_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure -j "$jobs")

if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh "${GRELVIAN_FUZZ_SECONDS:-60}"
fi
