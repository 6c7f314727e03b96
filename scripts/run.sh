#!/usr/bin/env bash
# Sets everything up, builds, and starts the program from the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/grelvian ]; then
  exec build/grelvian
else
  exec build/grelvian-series --seed 1 --discard 30
fi
